#include "run/host_copies.h"

namespace host {

namespace {

// The plug-in's private escape that answers 1 (a DWORD) when the collation is the host's.
constexpr ULONG kGetHostCollation = 0x10067;

}  // namespace

HostCopies AskHostCopies(const DdiDispatch& ddi, SURFOBJ* surface, const DEVMODEW& dm)
{
    if (ddi.escape == nullptr || dm.dmCopies <= 1) {
        return {};
    }
    DWORD hostCollation = 0;
    const ULONG answer = ddi.escape(surface, kGetHostCollation, 0, nullptr, sizeof hostCollation, &hostCollation);
    if (answer != sizeof hostCollation || hostCollation != 1) {
        return {};
    }
    return HostCopies{static_cast<std::size_t>(dm.dmCopies), dm.dmCollate == DMCOLLATE_TRUE};
}

}  // namespace host
