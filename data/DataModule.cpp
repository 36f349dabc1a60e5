#include "DataModule.h"

#include "Settings.h"
#include "platform/db/ComponentRegistry.h"
#include "platform/system/ExceptionGuard.h"
#include "platform/system/IniFile.h"
#include "platform/system/ProgramFile.h"

TDataModule1* DataModule1 = nullptr;
const char* const DataModule1ConnectionName = "DataModule1.ADOConnection1";

namespace {

TConnectionSettings StoredConnectionSettings()
{
    const TIniFile config(ProgramFolderOf(ProgramFileName()) + ConfigFileName);
    // Taken before the program can start any other program: none inherits it.
    const std::optional<std::string> password = TakePasswordVariable();
    return ReadConnectionSettings(config, password ? password->c_str() : nullptr);
}

} // namespace

TDataModule1::TDataModule1() : ADOConnection1("ADOConnection1")
{
    // The connection receives its settings as it is made, closed, before the
    // create handler runs.
    const TConnectionSettings settings = StoredConnectionSettings();
    ADOConnection1.ConnectionString = ConnectionText(settings);
    ADOConnection1.Provider = settings.Provider;
    ADOConnection1.LoginPrompt = false;
    // From here on, whatever names the connection uses it.
    TComponentRegistry::Instance().Publish(DataModule1ConnectionName, &ADOConnection1);
    // A failure of the create handler is reported, and the data module stays.
    Guard([this] { DataModuleCreate(); });
}

TDataModule1::~TDataModule1()
{
    // Queries that named the connection are detached before it goes.
    TComponentRegistry::Instance().Withdraw(DataModule1ConnectionName);
}

void TDataModule1::DataModuleCreate()
{
    LoadSettings();
}

void TDataModule1::LoadSettings()
{
    const TAppSettings settings = ReadAppSettings(ProgramFileName());
    AppPath = settings.AppPath;
    MsdsURL = settings.MsdsURL;
}
