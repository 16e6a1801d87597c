// Describes a field of the private DEVMODE part for the option-keyword tables.
#pragma once

#include <cstddef>
#include <type_traits>

#include "settings/codec/option_keyword_tables.h"
#include "settings/devmode/private_devmode.h"

#define PRIVATE_DEVMODE_FIELD(name)                                           \
    PrivateDevmodeField                                                       \
    {                                                                         \
        offsetof(PrivateDevmode, name), sizeof(PrivateDevmode::name),         \
            std::is_signed_v<std::remove_cvref_t<decltype(PrivateDevmode::name)>> \
    }

// Rows must sit at the position their id names.
template <typename Row, std::size_t N>
constexpr bool RowsInIdOrder(const Row (&rows)[N])
{
    for (std::size_t i = 0; i < N; ++i) {
        if (static_cast<std::size_t>(rows[i].id) != i) {
            return false;
        }
    }
    return true;
}
