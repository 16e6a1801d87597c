#include "settings/files/sibling_files.h"

// The two-letter tags follow the six-character stem of the base file name, so that every
// sibling name has eight characters before its extension.
const SiblingFileSuffix SiblingFileSuffixTable[kSiblingFileTypeCount] = {
    {SiblingBaseFile, u""},
    {SiblingConfigFile, u""},
    {SiblingGdlSnapshot, u".gdl"},
    {SiblingFile3, u"RC.dll"},
    {SiblingResourceDll, u"RS.dll"},
    {SiblingFile5, u"CF.xml"},
    {SiblingFile6, u"U1.dll"},
    {SiblingFile7, u"U2.dll"},
    {SiblingFile8, u"U3.dll"},
    {SiblingFile9, u"U4.dll"},
    {SiblingFile10, u"U5.dll"},
    {SiblingFile11, u"U6.dll"},
    {SiblingBidiDll, u"BD.dll"},
    {SiblingFile13, u"LM.dll"},
    {SiblingPrinterDatabase, u"DB.txt"},
    {SiblingFile15, u"LK.xml"},
    {SiblingFile16, u"UI.dll"},
    {SiblingExecutable, u".exe"},
    {SiblingUniresDll, u"unires.dll"},
};
