// What every element handler of the settings XML document is given: the caller's view of the
// DEVMODE being edited, the core-helper context, and where lock states come from. The caller
// builds both records and owns everything they point at; the handlers keep nothing.
#pragma once

#include "win/types.h"

struct DEVMODEW;
struct PrivateDevmode;
class CoreHelperContext;
struct SettingsImportIssues;
class SettingsPendingWrites;

struct DevmodeContext {
    DEVMODEW* publicDevmode = nullptr;
    PrivateDevmode* privateDevmode = nullptr;
    DWORD flags = 0;  // kLocalLocksApplyFlag (0x40) makes local locks count in any process
};

// Bit of SettingsXmlContext::flags: a local lock counts on import only where LocalLocksApply holds
// for the DEVMODE's flags (when clear, a local lock always counts).
inline constexpr BYTE kSettingsFlagLocalLocksByProcess = 0x01;

struct SettingsXmlContext {
    DevmodeContext* devmodeContext = nullptr;  // null: most handlers do nothing
    CoreHelperContext* coreHelper = nullptr;   // null: no GPD option is read or selected
    // Export: the `locked` attribute of a row with a lock path comes from the lock document.
    DWORD lockStatesFromLockDocument = 0;
    // Export: the `locked` attribute of a row with a lock id comes from the PrivateDevmode lock
    // maps; a lock-aware import stores it back there.
    DWORD lockStatesFromDevmode = 0;
    HANDLE printer = nullptr;  // for printer data reads and writes
    BYTE flags = 0;            // kSettingsFlagLocalLocksByProcess
    // Where an import notes the values it refused (numbers out of range, texts too long for their
    // field); null: refused values are only left alone.
    SettingsImportIssues* issues = nullptr;
    // Set only by the operation that starts the run, and only when it opened `printer` with
    // administer access: printer data is written, and the administrator's device rows are
    // imported, only when it is set. Otherwise those rows are skipped without calling the spooler.
    BOOL administrator = FALSE;
    // Set only by the operation that starts the run, when it has a printer it may only use: an
    // ordinary user's run, whose document neither loosens a global lock of the PrivateDevmode nor
    // changes a globally locked value (both are the administrator's). Local locks are the user's.
    BOOL ordinaryUser = FALSE;
    // When set, an import queues its printer-data and recent-list writes here for the caller to
    // apply once the whole run is kept; null: they are written at once.
    SettingsPendingWrites* pendingWrites = nullptr;
};
