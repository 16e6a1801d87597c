/*
 * Decides by name whether a setting is secret, and gives the byte ranges of the secret fields in
 * the private DEVMODE.
 */
#include "descriptions/secret_settings.h"

#include <algorithm>
#include <cctype>
#include <cstddef>

#include "settings/devmode/private_devmode.h"

namespace host {

bool IsSecretSetting(std::string_view name)
{
    const std::size_t slash = name.rfind('\\');
    const std::string_view own = slash == std::string_view::npos ? name : name.substr(slash + 1);
    for (const std::string_view secret : {"Pin", "PrintAndHoldUserName", "HeldJobDefaultPin"}) {
        // The sizes must match first, as std::equal reads as many characters from secret as own
        // has.
        if (own.size() == secret.size() &&
            std::equal(own.begin(), own.end(), secret.begin(), [](char a, char b) {
                return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
            })) {
            return true;
        }
    }
    return false;
}

// Taken from the struct itself, so the ranges follow when its fields move.
const SecretBytes kPrivateDevmodeSecrets[2] = {
    {offsetof(PrivateDevmode, PrintAndHoldUserName), sizeof(PrivateDevmode::PrintAndHoldUserName)},
    {offsetof(PrivateDevmode, Pin), sizeof(PrivateDevmode::Pin)},
};

}  // namespace host
