// Tests on letters at fixed places of Parvex's own file name (positions count from 1, compared
// without regard to case), and on the hosting process. Any problem reads as false.
#pragma once

bool IsModuleFamilyUVS();   // character 3 is U, V or S
bool IsModuleFamilyACT();   // characters 3 to 5 are ACT or ACU
bool IsModuleVariantIJ();   // character 6 is I or J
bool IsModuleVariantO();    // character 6 is O
bool IsModuleVariantP();    // character 6 is P
bool IsModuleVariantQ();    // character 6 is Q
bool IsModuleVariantN();    // character 6 is N

// A 32-bit process on a 64-bit system, or the platform's 32-bit printing host process.
bool IsWow64OrSplWow64();
