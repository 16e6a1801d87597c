// Runs the merge validation on a record image, for the validation tests.
#pragma once

#include <cstring>

#include "settings/devmode/private_devmode.h"
#include "settings/devmode/private_devmode_validation.h"
#include "settings_devmode_image.h"

namespace validation_test {

using devmode_test::Bytes;

// Validates a copy of `image` and returns its bytes; `result` receives the answer.
inline Bytes Validated(const Bytes& image, DEVMODEW* publicDevmode = nullptr, BOOL* result = nullptr)
{
    PrivateDevmode record;
    std::memcpy(&record, image.data(), sizeof record);
    const BOOL answer = ValidatePrivateDevmode(&record, publicDevmode);
    if (result != nullptr) {
        *result = answer;
    }
    Bytes out(sizeof record);
    std::memcpy(out.data(), &record, sizeof record);
    return out;
}

}  // namespace validation_test
