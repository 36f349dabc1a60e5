// Makes the data module as start-up does and prints what it read: the
// connection text of ADOConnection1, its provider, MsdsURL, and whether the
// password variable is still in the environment. Copied beside a Config.Ini
// by the data module test.
#include "data/DataModule.h"

#include <cstdlib>
#include <iostream>

int main()
{
    DataModule1 = new TDataModule1;
    std::cout << DataModule1->ADOConnection1.ConnectionString << '\n'
              << DataModule1->ADOConnection1.Provider << '\n'
              << DataModule1->MsdsURL << '\n'
              << (std::getenv("QORVAN_DB_PASSWORD") ? "password variable: still set" : "password variable: gone")
              << '\n';
    delete DataModule1;
    return 0;
}
