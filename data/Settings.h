#pragma once

#include <optional>
#include <string>

class TIniFile;

// The settings logic of the data module, apart from any window or database:
// the program folder, the MSDS base address from Config.Ini, and the
// connection settings with the connection text made of them.

extern const char* const ConfigFileName;     // "Config.Ini", in the program folder
extern const char* const DefaultMsdsURL;     // used where Config.Ini sets none
extern const char* const PasswordVariable;   // environment variable holding the password

struct TAppSettings {
    std::string AppPath;
    std::string MsdsURL;
};

// The program folder: programFile up to and including its last "/".
std::string ProgramFolderOf(const std::string& programFile);

// AppPath and MsdsURL for the program file at programFile.
TAppSettings ReadAppSettings(const std::string& programFile);

// Returns the value of the environment variable PasswordVariable (null where
// it is unset) and removes the variable from the process's environment, so
// that no program started afterwards inherits the password.
std::optional<std::string> TakePasswordVariable();

// The six settings of the connection, in the order of the connection text.
// The password never comes from Config.Ini: it is taken from the environment
// variable PasswordVariable, or else left out, so that the ODBC data source's
// own configuration supplies it. A variable set to an empty text counts as
// unset, whatever the driver: some drivers read an empty password as none.
struct TConnectionSettings {
    std::string Provider = "MSDASQL.1";
    std::optional<std::string> Password;
    std::string PersistSecurityInfo = "True";
    std::string UserID = "qorvan";
    std::string DataSource = "qorvan";
    std::string InitialCatalog = "qorvan";
};

// Reads section [Connection] of Config.Ini (keys "Provider", "Persist Security
// Info", "User ID", "Data Source", "Initial Catalog"); a missing key keeps its
// default. password is the value of PasswordVariable, or null where it is unset.
TConnectionSettings ReadConnectionSettings(const TIniFile& config, const char* password);

// "Provider=…;Password=…;Persist Security Info=…;User ID=…;Data Source=…;Initial Catalog=…"
// (the Password part only where a password is set). Holds the password: never
// show or log it.
std::string ConnectionText(const TConnectionSettings& settings);
