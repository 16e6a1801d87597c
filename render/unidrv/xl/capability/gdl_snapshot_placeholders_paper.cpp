// Placeholder answers of snapshot operations that are not built yet:
// paper, image-area, custom-paper and other-envelope numbers; large-paper pruning.
// Each answers what an object that holds neither a tree nor a document answers, and the tree
// layer hands the call to the document layer as it does while it holds no tree. Replace a
// function here when its real version lands.
#include "capability/gdl_snapshot.h"

// The option name is not read, so a null, empty or unknown name gives the same 0 as a known one.
// The cast to void only keeps the unused parameter from raising a warning.
LONG GdlSnapshotBase::GetImageWidth(const char* option) {
    (void)option;
    return 0;
}

LONG GdlSnapshotBase::GetImageHeight(const char* option) {
    (void)option;
    return 0;
}

LONG GdlSnapshotBase::GetImageXOffset(const char* option) {
    (void)option;
    return 0;
}

LONG GdlSnapshotBase::GetImageYOffset(const char* option) {
    (void)option;
    return 0;
}

// A page extent of 0 comes back for every option name, so a caller has to test it before dividing
// by it or scaling with it.
LONG GdlSnapshotBase::GetPageWidth(const char* option) {
    (void)option;
    return 0;
}

LONG GdlSnapshotBase::GetPageHeight(const char* option) {
    (void)option;
    return 0;
}

LONG GdlSnapshotBase::GetCustomPaperUnits() {
    return 0;
}

LONG GdlSnapshotBase::GetCustomPaperMinWidth() {
    return 0;
}

// With minimum and maximum both 0, the allowed range shrinks to the single value 0: a width of
// 2100 tested as min <= width <= max falls outside it.
LONG GdlSnapshotBase::GetCustomPaperMaxWidth() {
    return 0;
}

LONG GdlSnapshotBase::GetCustomPaperMinHeight() {
    return 0;
}

LONG GdlSnapshotBase::GetCustomPaperMaxHeight() {
    return 0;
}

LONG GdlSnapshotBase::GetCustomPaperXOffset() {
    return 0;
}

LONG GdlSnapshotBase::GetCustomPaperYOffset() {
    return 0;
}

LONG GdlSnapshotBase::GetOtherEnvMaxHeight() {
    return 0;
}

LONG GdlSnapshotBase::GetOtherEnvMaxWidth() {
    return 0;
}

LONG GdlSnapshotBase::GetOtherEnvPageHeight() {
    return 0;
}

LONG GdlSnapshotBase::GetOtherEnvPageWidth() {
    return 0;
}

// Neither flag changes the answer: all four combinations give {0, 0}, which leaves a size
// unchanged when added to it.
SIZE GdlSnapshotBase::GetOtherEnvAdjustment(BOOLEAN landscape, BOOLEAN rotated) {
    (void)landscape;
    (void)rotated;
    return SIZE{0, 0};
}

LONG GdlSnapshotBase::GetOtherEnvFeedType() {
    return 0;
}

LONG GdlSnapshotBase::GetHorizontalUnits() {
    return 0;
}

LONG GdlSnapshotBase::GetVerticalUnits() {
    return 0;
}

// Unlike the other numbers here, this one reports failure inside the return value, because 0 could
// be read as a real angle. E_FAIL is 0x80004005, which as a signed LONG is -2147467259, so a
// caller must check for a negative value before using the angle.
LONG GdlSnapshotBase::GetLandscapeAngle() {
    return static_cast<LONG>(E_FAIL);
}

// The base class is named in the call on purpose: an unqualified GetImageWidth(option) would
// resolve to this same function and recurse without end. The same holds for every forwarder below.
LONG GdlSnapshot::GetImageWidth(const char* option) {
    return GdlSnapshotBase::GetImageWidth(option);
}

LONG GdlSnapshot::GetImageHeight(const char* option) {
    return GdlSnapshotBase::GetImageHeight(option);
}

LONG GdlSnapshot::GetImageXOffset(const char* option) {
    return GdlSnapshotBase::GetImageXOffset(option);
}

LONG GdlSnapshot::GetImageYOffset(const char* option) {
    return GdlSnapshotBase::GetImageYOffset(option);
}

LONG GdlSnapshot::GetPageWidth(const char* option) {
    return GdlSnapshotBase::GetPageWidth(option);
}

LONG GdlSnapshot::GetPageHeight(const char* option) {
    return GdlSnapshotBase::GetPageHeight(option);
}

// The forwarder keeps no result of its own, so a change to the base function shows in both layers
// at once, while a change made only here leaves callers of the base version with 0.
LONG GdlSnapshot::GetCustomPaperUnits() {
    return GdlSnapshotBase::GetCustomPaperUnits();
}

LONG GdlSnapshot::GetCustomPaperMinWidth() {
    return GdlSnapshotBase::GetCustomPaperMinWidth();
}

LONG GdlSnapshot::GetCustomPaperMaxWidth() {
    return GdlSnapshotBase::GetCustomPaperMaxWidth();
}

LONG GdlSnapshot::GetCustomPaperMinHeight() {
    return GdlSnapshotBase::GetCustomPaperMinHeight();
}

LONG GdlSnapshot::GetCustomPaperMaxHeight() {
    return GdlSnapshotBase::GetCustomPaperMaxHeight();
}

LONG GdlSnapshot::GetCustomPaperXOffset() {
    return GdlSnapshotBase::GetCustomPaperXOffset();
}

LONG GdlSnapshot::GetCustomPaperYOffset() {
    return GdlSnapshotBase::GetCustomPaperYOffset();
}

LONG GdlSnapshot::GetOtherEnvMaxHeight() {
    return GdlSnapshotBase::GetOtherEnvMaxHeight();
}

LONG GdlSnapshot::GetOtherEnvMaxWidth() {
    return GdlSnapshotBase::GetOtherEnvMaxWidth();
}

LONG GdlSnapshot::GetOtherEnvPageHeight() {
    return GdlSnapshotBase::GetOtherEnvPageHeight();
}

LONG GdlSnapshot::GetOtherEnvPageWidth() {
    return GdlSnapshotBase::GetOtherEnvPageWidth();
}

// Both flags have the same type, so swapping them would still compile; keep landscape first.
SIZE GdlSnapshot::GetOtherEnvAdjustment(BOOLEAN landscape, BOOLEAN rotated) {
    return GdlSnapshotBase::GetOtherEnvAdjustment(landscape, rotated);
}

LONG GdlSnapshot::GetOtherEnvFeedType() {
    return GdlSnapshotBase::GetOtherEnvFeedType();
}

LONG GdlSnapshot::GetHorizontalUnits() {
    return GdlSnapshotBase::GetHorizontalUnits();
}

LONG GdlSnapshot::GetVerticalUnits() {
    return GdlSnapshotBase::GetVerticalUnits();
}

// The negative failure code passes through unchanged, so the check needed on the base answer is
// needed here too.
LONG GdlSnapshot::GetLandscapeAngle() {
    return GdlSnapshotBase::GetLandscapeAngle();
}
