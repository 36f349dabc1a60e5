// The connection text made of arbitrary settings reads back into exactly the
// parts it was made of, in order: a value holding ";", "=", quotes, braces or
// blanks stays one value and never makes a key of its own. What the ODBC
// provider takes from it (OdbcLoginOf) is each setting's value, unchanged.
// Beyond the settings: any text at all is read or refused with EOdbcError,
// and parts read from it write back to a text that reads the same.
//
// Input (FuzzedDataProvider): a last byte whose lowest bit says whether a
// password is set; then Provider, Password, Persist Security Info, User ID,
// Data Source and Initial Catalog, each ended by a backslash and one more
// byte; the rest is the arbitrary text.

#include "FuzzCheck.h"
#include "data/Settings.h"
#include "platform/db/ConnectionString.h"
#include "platform/system/Exceptions.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>

namespace {

TConnectionSettings SettingsFrom(FuzzedDataProvider& input)
{
    TConnectionSettings settings;
    const bool hasPassword = input.ConsumeBool();
    settings.Provider = input.ConsumeRandomLengthString();
    const std::string password = input.ConsumeRandomLengthString();
    if (hasPassword)
        settings.Password = password;
    settings.PersistSecurityInfo = input.ConsumeRandomLengthString();
    settings.UserID = input.ConsumeRandomLengthString();
    settings.DataSource = input.ConsumeRandomLengthString();
    settings.InitialCatalog = input.ConsumeRandomLengthString();
    return settings;
}

std::vector<ConnectionPart> PartsOf(const TConnectionSettings& settings)
{
    std::vector<ConnectionPart> parts{{"Provider", settings.Provider}};
    if (settings.Password)
        parts.emplace_back("Password", *settings.Password);
    parts.emplace_back("Persist Security Info", settings.PersistSecurityInfo);
    parts.emplace_back("User ID", settings.UserID);
    parts.emplace_back("Data Source", settings.DataSource);
    parts.emplace_back("Initial Catalog", settings.InitialCatalog);
    return parts;
}

void CheckSettingsText(const TConnectionSettings& settings)
{
    const std::string text = ConnectionText(settings);
    std::vector<ConnectionPart> parts;
    try {
        parts = ParseConnectionText(text);
    } catch (const EOdbcError&) {
        Require(false, "the connection text of any settings can be read");
    }
    Require(parts == PartsOf(settings), "the connection text reads back into exactly its parts");

    const OdbcLogin login = OdbcLoginOf(text);
    Require(login.Provider == settings.Provider, "the provider reaches the login unchanged");
    Require(login.DataSource == settings.DataSource, "the data source reaches the login unchanged");
    Require(login.UserID == settings.UserID, "the user reaches the login unchanged");
    Require(login.Password == settings.Password, "the password, or its absence, reaches the login unchanged");
    Require(login.InitialCatalog == settings.InitialCatalog, "the catalogue reaches the login unchanged");
}

void CheckAnyText(const std::string& text)
{
    std::vector<ConnectionPart> parts;
    try {
        parts = ParseConnectionText(text);
    } catch (const EOdbcError&) {
        return; // refused: a malformed text is an error, not a crash
    }
    std::string again;
    for (const auto& [key, value] : parts)
        again += (again.empty() ? "" : ";") + FormatConnectionPart(key, value);
    std::vector<ConnectionPart> reread;
    try {
        reread = ParseConnectionText(again);
    } catch (const EOdbcError&) {
        Require(false, "parts read from a text write back to a text that can be read");
    }
    Require(reread == parts, "parts read from a text write back to the same parts");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider input(data, size);
    CheckSettingsText(SettingsFrom(input));
    CheckAnyText(input.ConsumeRemainingBytesAsString());
    return 0;
}
