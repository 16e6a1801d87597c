#include "run/host_copies.h"

#include "plugin/escapes/private_escape_codes.h"

namespace host {

HostCopies AskHostCopies(const DdiDispatch& ddi, SURFOBJ* surface, const DEVMODEW& dm)
{
    if (ddi.escape == nullptr || dm.dmCopies <= 1) {
        return {};
    }
    // The plug-in answers 1 (a DWORD) when the collation is the host's.
    DWORD hostCollation = 0;
    const ULONG answer =
        ddi.escape(surface, PRIVESC_GET_HOST_COLLATION, 0, nullptr, sizeof hostCollation, &hostCollation);
    if (answer != sizeof hostCollation || hostCollation != 1) {
        return {};
    }
    return HostCopies{static_cast<std::size_t>(dm.dmCopies), dm.dmCollate == DMCOLLATE_TRUE};
}

}  // namespace host
