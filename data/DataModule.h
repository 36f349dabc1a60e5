#pragma once

#include "platform/db/AdoConnection.h"

#include <string>

// The program's one non-visual container of shared state: the database
// connection, the program folder and the MSDS base address.
class TDataModule1 {
public:
    TDataModule1();
    ~TDataModule1();
    TDataModule1(const TDataModule1&) = delete;
    TDataModule1& operator=(const TDataModule1&) = delete;

    TADOConnection ADOConnection1;
    std::string AppPath;
    std::string MsdsURL;

    void DataModuleCreate();
    void LoadSettings();
};

extern TDataModule1* DataModule1;

// The name under which the data module publishes ADOConnection1: a query that
// names it uses the connection from the data module's creation on.
extern const char* const DataModule1ConnectionName;
