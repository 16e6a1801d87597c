// The settings whose values no message of the host's programs shows: the held job's PIN and user
// name, which release the job at the printer, and the printer's default PIN.
#pragma once

#include <cstddef>
#include <string_view>

namespace host {

// `name` is a DEVMODE field, a printer data name or a registry value named "HIVE\\path\\value";
// the value's own name is compared without regard to case.
bool IsSecretSetting(std::string_view name);

// Where the private DEVMODE's secret fields lie: byte ranges [offset, offset + size).
struct SecretBytes {
    std::size_t offset;
    std::size_t size;
};
extern const SecretBytes kPrivateDevmodeSecrets[2];

}  // namespace host
