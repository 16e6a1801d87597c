// Schema tables of the finishing, watermark, overlay, held-job, fax, account-tracking and RFID
// branches of the document settings, with their value maps.
#include "settings/document/settings_branch_handlers.h"
#include "settings/document/settings_handler_families.h"
#include "settings/document/settings_value_maps.h"
#include "settings/document/settings_walker.h"

namespace {

using P = PrivateDevmode;

// The WatermarkPages and OverlayPages rows below share this map, so a changed number reaches both
// branches. A document value of "EvenOdd" pairs with 2.
constexpr IntValueMapEntry PageSelectionMap[] = {
    {u"None", 0}, {u"All", 1}, {u"EvenOdd", 2}, {u"FirstOther", 3}, {u"", 0}};
// These numbers belong to the PrintAndHoldValue row, which names the PrivateDevmode field of the
// same name. "Repeat" pairs with 2, for example; renumbering an entry would give the same document
// text another meaning.
constexpr IntValueMapEntry HoldTypeMap[] = {
    {u"Confidential", 0}, {u"Reserve", 1}, {u"Repeat", 2}, {u"Verify", 3}, {u"", 0}};
// Serves a row with the boolean field handler, so its two names stand for the 1 and 0 of a flag.
// They are not in numeric order: "PrintTime" is 1 and "DoNotPrompt" is 0.
constexpr IntValueMapEntry AccountTrackSourceMap[] = {{u"PrintTime", 1}, {u"DoNotPrompt", 0}, {u"", 0}};
// Also used with the boolean field handler: "ASCII" is 1 and "Hex" is 0, so a third format would
// not fit this row as a flag.
constexpr IntValueMapEntry RFIDDataFormatMap[] = {{u"ASCII", 1}, {u"Hex", 0}, {u"", 0}};

// The left name is the document's, the right one the option name under the OutputBin keyword.
// Numbered bins gain a prefix, so "Bin7" pairs with "QndOutputBin7", while TopBin, RearBin and
// SideBin are spelled alike on both sides. Numbering stops at Bin20; a higher bin has no pair
// here.
constexpr OptionValueMapEntry OutputBinMap[] = {
    {u"PrinterSetting", "USEPRINTER"}, {u"StandardBin", "QndStandardOut"}, {u"Bin1", "QndOutputBin1"},
    {u"Bin2", "QndOutputBin2"},        {u"Bin3", "QndOutputBin3"},         {u"Bin4", "QndOutputBin4"},
    {u"Bin5", "QndOutputBin5"},        {u"Bin6", "QndOutputBin6"},         {u"Bin7", "QndOutputBin7"},
    {u"Bin8", "QndOutputBin8"},        {u"Bin9", "QndOutputBin9"},         {u"Bin10", "QndOutputBin10"},
    {u"Bin11", "QndOutputBin11"},      {u"Bin12", "QndOutputBin12"},       {u"Bin13", "QndOutputBin13"},
    {u"Bin14", "QndOutputBin14"},      {u"Bin15", "QndOutputBin15"},       {u"Bin16", "QndOutputBin16"},
    {u"Bin17", "QndOutputBin17"},      {u"Bin18", "QndOutputBin18"},       {u"Bin19", "QndOutputBin19"},
    {u"Bin20", "QndOutputBin20"},      {u"TopBin", "TopBin"},              {u"RearBin", "RearBin"},
    {u"SideBin", "SideBin"},           {u"", ""},
};
// The option names follow no single rule and cannot be formed from the document names.
// "StapleTopLeft" pairs with "STAPLETOPLEFT", but "StapleTop" with plain "TOP", "DualDoubleStaple"
// with "DOUBLEDUAL" and "_1Staple" with "ON". "Off" becomes "NONE" here, while the offset and fold
// maps below keep it as "Off".
constexpr OptionValueMapEntry StaplingMap[] = {
    {u"PrinterSetting", "USEPRINTER"},
    {u"Off", "NONE"},
    {u"FrontStaple", "FRONT"},
    {u"BackStaple", "BACK"},
    {u"DualStaple", "DUAL"},
    {u"DualDoubleStaple", "DOUBLEDUAL"},
    {u"_1Staple", "ON"},
    {u"StapleTopLeft", "STAPLETOPLEFT"},
    {u"StapleTopRight", "STAPLETOPRIGHT"},
    {u"StapleBottomLeft", "STAPLEBOTTOMLEFT"},
    {u"StapleBottomRight", "STAPLEBOTTOMRIGHT"},
    {u"StapleDualLeft", "STAPLEDUALLEFT"},
    {u"StapleDualRight", "STAPLEDUALRIGHT"},
    {u"StapleDualTop", "STAPLEDUALTOP"},
    {u"StapleDualBottom", "STAPLEDUALBOTTOM"},
    {u"StapleTop", "TOP"},
    {u"StapleRight", "RIGHT"},
    {u"StapleLeft", "LEFT"},
    {u"StapleBottom", "BOTTOM"},
    {u"StapleDoubleDualLeft", "STAPLEDOUBLEDUALLEFT"},
    {u"StapleDoubleDualRight", "STAPLEDOUBLEDUALRIGHT"},
    {u"StapleDoubleDualTop", "STAPLEDOUBLEDUALTOP"},
    {u"StapleDoubleDualBottom", "STAPLEDOUBLEDUALBOTTOM"},
    {u"", ""},
};
// Covers the edge alone; the number of holes is a separate element with its own map and keyword.
// Three holes on the left therefore take two values: "LeftEdge" for "LEFTEDGE" and "_3HolePunch"
// for "3".
constexpr OptionValueMapEntry HolePunchLocationMap[] = {
    {u"PrinterSetting", "USEPRINTER"}, {u"Off", "NONE"},           {u"LeftEdge", "LEFTEDGE"},
    {u"TopEdge", "TOPEDGE"},           {u"BottomEdge", "BOTTOMEDGE"}, {u"RightEdge", "RIGHTEDGE"},
    {u"", ""},
};
// No holes is written "NONE" in the document here, not "Off" as in the location map, so the two
// elements need different words for it.
constexpr OptionValueMapEntry HolePunchNumberMap[] = {
    {u"PrinterSetting", "USEPRINTER"}, {u"_4HolePunch", "4"}, {u"_3HolePunch", "3"},
    {u"_2HolePunch", "2"},             {u"NONE", "NONE"},     {u"", ""},
};
constexpr OptionValueMapEntry OffsetPagesMap[] = {
    {u"PrinterSetting", "USEPRINTER"}, {u"Off", "Off"}, {u"BetweenCopies", "BetweenCopies"}, {u"", ""}};
// Has no "PrinterSetting" entry, unlike the five option maps above, so that value has no pair for
// FoldFinish.
constexpr OptionValueMapEntry FoldFinishMap[] = {
    {u"Off", "Off"},
    {u"Fold", "FOLD"},
    {u"FoldStaple", "FOLDANDSTAPLE"},
    {u"FoldPage", "FOLDINDIVIDUALPAGES"},
    {u"TriFoldPage", "TRIFOLD"},
    {u"", ""},
};

}  // namespace

// One handler serves all six options; the keyword and the map of the row tell it which one is
// meant. Stapling with "DualStaple" leads to the keyword JobStapleAllDocuments and the option
// "DUAL". The number after the child table is the lock id: HolePunchNumber has 51, while
// HolePunchLocation has none. The table carries no count, so new rows must stand before
// kSchemaTableEnd.
const SettingSchemaEntry FinishingSettingsSchema[] = {
    {u"OutputBin", ProcessGpdOptionElement, "OutputBin", OutputBinMap, nullptr, 49, nullptr},
    {u"Stapling", ProcessGpdOptionElement, "JobStapleAllDocuments", StaplingMap, nullptr, 50, nullptr},
    {u"HolePunchLocation", ProcessGpdOptionElement, "JobHolePunch", HolePunchLocationMap, nullptr, kNoLockId, nullptr},
    {u"HolePunchNumber", ProcessGpdOptionElement, "NumberOfHolePunch", HolePunchNumberMap, nullptr, 51, nullptr},
    {u"OffsetPages", ProcessGpdOptionElement, "JobJobOffset", OffsetPagesMap, nullptr, 52, nullptr},
    {u"FoldFinish", ProcessGpdOptionElement, "JobFinisherFold", FoldFinishMap, nullptr, 53, nullptr},
    kSchemaTableEnd,
};

// The keyword column is empty because these rows do not go through the option handler. WatermarkOn
// names its PrivateDevmode field as a template argument; the other three rows have handlers of
// their own.
const SettingSchemaEntry WatermarkSchema[] = {
    {u"WatermarkOn", ProcessBooleanFieldElement<&P::WatermarkOn>, "", FalseTrueMap, nullptr, 79, nullptr},
    {u"WatermarkPages", ProcessWatermarkPagesElement, "", PageSelectionMap, nullptr, 80, nullptr},
    {u"Watermark1Name", ProcessWatermark1NameElement, "", {}, nullptr, kNoLockId, nullptr},
    {u"Watermark2Name", ProcessWatermark2NameElement, "", {}, nullptr, kNoLockId, nullptr},
    kSchemaTableEnd,
};

// Mirrors the watermark branch in its element names, maps and lock ids, but each row goes to
// BranchNoOpElement and none names a PrivateDevmode field.
const SettingSchemaEntry OverlaySchema[] = {
    {u"OverlayOn", BranchNoOpElement, "", FalseTrueMap, nullptr, 81, nullptr},
    {u"OverlayPages", BranchNoOpElement, "", PageSelectionMap, nullptr, 82, nullptr},
    {u"OverlayPlace", BranchNoOpElement, "", FalseTrueMap, nullptr, 83, nullptr},
    {u"Overlay1Name", BranchNoOpElement, "", {}, nullptr, kNoLockId, nullptr},
    {u"Overlay2Name", BranchNoOpElement, "", {}, nullptr, kNoLockId, nullptr},
    kSchemaTableEnd,
};

// UserName uses ProcessPrivateStringFieldElement, while the account and RFID strings use
// ProcessStringFieldElement, so a new string row has to pick between the two. Lock ids 138 and 136
// stand outside the run of 84 to 87: an id belongs to its setting and does not follow from the
// row's position.
const SettingSchemaEntry PrintAndHoldSchema[] = {
    {u"Enable", ProcessBooleanFieldElement<&P::PrintAndHoldEnable>, "", FalseTrueMap, nullptr, 84, nullptr},
    {u"UseLoggedInUser", ProcessBooleanFieldElement<&P::UseLoggedInUser>, "", FalseTrueMap, nullptr, 85, nullptr},
    {u"UserName", ProcessPrivateStringFieldElement<&P::PrintAndHoldUserName>, "", {}, nullptr, 138,
     nullptr},
    {u"PrintAndHoldValue", ProcessChoiceFieldElement<&P::PrintAndHoldValue>, "", HoldTypeMap, nullptr, 86, nullptr},
    {u"KeepPreviousJobs", ProcessBooleanFieldElement<&P::KeepPreviousJobs>, "", FalseTrueMap, nullptr, 87, nullptr},
    {u"PIN", ProcessPinElement, "", {}, nullptr, 136, nullptr},
    kSchemaTableEnd,
};

// Hangs below the CoverPage row of FaxSchema as its child table. The lock ids run from 92 to 103,
// one for each row, and FaxSchema resumes with 104 after it.
const SettingSchemaEntry CoverPageSchema[] = {
    {u"IncludeCoverPage", BranchNoOpElement, "", FalseTrueMap, nullptr, 92, nullptr},
    {u"Sender", BranchNoOpElement, "", {}, nullptr, 93, nullptr},
    {u"Company", BranchNoOpElement, "", {}, nullptr, 94, nullptr},
    {u"AddressLine1", BranchNoOpElement, "", {}, nullptr, 95, nullptr},
    {u"AddressLine2", BranchNoOpElement, "", {}, nullptr, 96, nullptr},
    {u"SenderFaxNumber", BranchNoOpElement, "", {}, nullptr, 97, nullptr},
    {u"SenderNumber", BranchNoOpElement, "", {}, nullptr, 98, nullptr},
    {u"SenderEMail", BranchNoOpElement, "", {}, nullptr, 99, nullptr},
    {u"Comments", BranchNoOpElement, "", {}, nullptr, 100, nullptr},
    {u"ImageFile", BranchNoOpElement, "", {}, nullptr, 101, nullptr},
    {u"IncludeRecipient", BranchNoOpElement, "", FalseTrueMap, nullptr, 102, nullptr},
    {u"IncludeSender", BranchNoOpElement, "", FalseTrueMap, nullptr, 103, nullptr},
    kSchemaTableEnd,
};

// Reached only through the document's Fax row, whose handler does nothing.
const SettingSchemaEntry FaxSchema[] = {
    {u"Enable", BranchNoOpElement, "", FalseTrueMap, nullptr, 126, nullptr},
    {u"DestinationFaxNumber", BranchNoOpElement, "", {}, nullptr, 88, nullptr},
    {u"DialingPrefix", BranchNoOpElement, "", {}, nullptr, 89, nullptr},
    {u"StationID", BranchNoOpElement, "", {}, nullptr, 90, nullptr},
    {u"Recipient", BranchNoOpElement, "", {}, nullptr, 91, nullptr},
    {u"CoverPage", ProcessContainerElement, "", {}, CoverPageSchema, kNoLockId, nullptr},
    {u"DisplayPerJobFaxPopup", BranchNoOpElement, "", FalseTrueMap, nullptr, 104, nullptr},
    kSchemaTableEnd,
};

// AccountNumber holds one string field, while AccountNumberList has a list handler of its own. The
// quota table below has an element of the same name with a different handler, so the parent
// element decides which one applies.
const SettingSchemaEntry AccountTrackingSchema[] = {
    {u"AccountTrackingOn", ProcessBooleanFieldElement<&P::AccountTrackingOn>, "", FalseTrueMap, nullptr, 106, nullptr},
    {u"AccountNumber", ProcessStringFieldElement<&P::AccountNumber>, "", {}, nullptr, 107, nullptr},
    {u"AccountNumberList", ProcessAccountIdListElement, "", {}, nullptr, 108, nullptr},
    kSchemaTableEnd,
};

// AccountTrackSource is stored as a flag although its values are words: "PrintTime" gives 1. The
// three lists each have their own handler, and UserNameList is the one row here without a lock id.
const SettingSchemaEntry AccountTrackingQuotaSchema[] = {
    {u"AccountTrackSource", ProcessBooleanFieldElement<&P::AccountTrackSource>, "", AccountTrackSourceMap, nullptr, 109,
     nullptr},
    {u"AccountTrackKeepSettings", ProcessBooleanFieldElement<&P::AccountTrackKeepSettings>, "", FalseTrueMap, nullptr, 110,
     nullptr},
    {u"AccountTrackUseLoggedUserName", ProcessBooleanFieldElement<&P::AccountTrackUseLoggedUserName>, "", FalseTrueMap,
     nullptr, 111, nullptr},
    {u"AccountTrackUserName", ProcessStringFieldElement<&P::AccountTrackUserName>, "", {}, nullptr, 112, nullptr},
    {u"AccountTrackAccountNumber", ProcessStringFieldElement<&P::AccountTrackAccountNumber>, "", {}, nullptr, 113, nullptr},
    {u"AccountTrackDeptNumber", ProcessStringFieldElement<&P::AccountTrackDeptNumber>, "", {}, nullptr, 114, nullptr},
    {u"UserNameList", ProcessUserNameListElement, "", {}, nullptr, kNoLockId, nullptr},
    {u"AccountNumberList", ProcessAccountNumberListElement, "", {}, nullptr, 115, nullptr},
    {u"DepartmentNumberList", ProcessDepartmentNumberListElement, "", {}, nullptr, 116, nullptr},
    kSchemaTableEnd,
};

// Both branches have dedicated handlers instead of the ProcessContainerElement used for the fax
// cover page. Their rows still pass the child table, so each handler receives the rows of its own
// branch.
const SettingSchemaEntry AccountTrackingSettingsSchema[] = {
    {u"AccountTracking", ProcessAccountTrackingElement, "", {}, AccountTrackingSchema, kNoLockId, nullptr},
    {u"AccountTrackingQuota", ProcessAccountTrackingQuotaElement, "", {}, AccountTrackingQuotaSchema, kNoLockId,
     nullptr},
    kSchemaTableEnd,
};

// RFIDDataFormat shares the boolean handler with RFIDEnabled and differs from it by its map, where
// "Hex" is the 0.
const SettingSchemaEntry RFIDSchema[] = {
    {u"RFIDEnabled", ProcessBooleanFieldElement<&P::RFIDEnabled>, "", FalseTrueMap, nullptr, 120, nullptr},
    {u"RFIDDataFormat", ProcessBooleanFieldElement<&P::RFIDDataFormat>, "", RFIDDataFormatMap, nullptr, 121, nullptr},
    {u"RFIDData", ProcessStringFieldElement<&P::RFIDData>, "", {}, nullptr, 122, nullptr},
    kSchemaTableEnd,
};
