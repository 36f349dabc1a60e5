#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

// Connection texts of the form "Key=Value;Key=Value", with the quoting rules
// of OLE DB initialisation strings: a value that holds ";", begins with a
// quote or "=", or has blanks at either end is enclosed in double quotes
// (single ones where it holds a double quote), and the enclosing quote is
// doubled inside.
// A "=" in a key is doubled; keys have no other quoting.
using ConnectionPart = std::pair<std::string, std::string>;

std::string FormatConnectionPart(const std::string& key, const std::string& value);

// Splits a connection text into its parts, in order. Throws EOdbcError where
// the text does not follow the rules above.
std::vector<ConnectionPart> ParseConnectionText(const std::string& text);

// What the ODBC provider reads from a connection text: the provider, the
// data source, the user, the password and the catalogue. Keys compare without
// regard to ASCII letter case; "DSN", "UID" and "PWD" stand for "Data Source",
// "User ID" and "Password"; where a key occurs twice its last value counts;
// other keys are ignored. An absent key stays empty (std::nullopt), which is
// not the same as a key with an empty value. Throws EOdbcError as
// ParseConnectionText does.
//
// The values are handed to the driver manager as separate arguments of
// SQLConnect, never written into an ODBC connection string: drivers read
// those with rules of their own (the SQLite driver splits at every ";", even
// inside braces), so no quoting could keep a value from being read as keys.
struct OdbcLogin {
    std::optional<std::string> Provider;
    std::optional<std::string> DataSource;
    std::optional<std::string> UserID;
    std::optional<std::string> Password;
    std::string InitialCatalog;
};

OdbcLogin OdbcLoginOf(const std::string& connectionText);
