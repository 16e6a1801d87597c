/*
 * Reads the command line in one pass, looking each argument up in a table that pairs an option
 * name with the function storing its value. Dialog types go through a second table. An unusable
 * value changes nothing, so a repeated option ends with its last usable value.
 */
#include "quillet_command_line.h"

#include <string_view>

namespace quillet {

namespace {

using Apply = void (*)(CommandLine&, const std::u16string& value);

struct OptionEntry {
    std::u16string_view name;
    Apply apply;
};

struct DialogTypeEntry {
    std::u16string_view name;
    DialogType type;
};

constexpr DialogTypeEntry kDialogTypes[] = {
    {u"PrinterProperties", DialogType::PrinterProperties},
    {u"DocumentProperties", DialogType::DocumentProperties},
};

// Folds A to Z only, so matching does not depend on the locale.
char16_t AsciiLower(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; }

bool EqualsIgnoringCase(std::u16string_view a, std::u16string_view b)
{
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (AsciiLower(a[i]) != AsciiLower(b[i])) {
            return false;
        }
    }
    return true;
}

void ApplyPrinter(CommandLine& line, const std::u16string& value)
{
    // An empty value must leave the name unset, since RunAgainstPrinter tests only whether there
    // is one.
    if (!value.empty()) {
        line.printerName = value;
    }
}

void ApplyDialogType(CommandLine& line, const std::u16string& value)
{
    for (const auto& entry : kDialogTypes) {
        if (EqualsIgnoringCase(value, entry.name)) {
            line.dialogType = entry.type;
            return;
        }
    }
}

constexpr OptionEntry kOptions[] = {
    {u"printer", ApplyPrinter},
    {u"dialogtype", ApplyDialogType},
};

// The option an argument names, or null when it is no option of ours.
const OptionEntry* FindOption(std::u16string_view argument)
{
    if (argument.empty() || (argument.front() != u'-' && argument.front() != u'/')) {
        return nullptr;
    }
    // One prefix character is dropped, so "--printer" becomes "-printer" and matches nothing.
    const std::u16string_view name = argument.substr(1);
    for (const auto& option : kOptions) {
        if (EqualsIgnoringCase(name, option.name)) {
            return &option;
        }
    }
    return nullptr;
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::u16string>& arguments)
{
    CommandLine line;
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const OptionEntry* option = FindOption(arguments[i]);
        if (option == nullptr || i + 1 == arguments.size()) {
            continue;  // not ours, or an option left without its value
        }
        // The value is consumed whatever it looks like: "-printer -dialogtype" names a printer
        // "-dialogtype". An unknown option is skipped alone, so in "-x -printer P" the printer is
        // still P.
        ++i;
        option->apply(line, arguments[i]);
    }
    return line;
}

}  // namespace quillet
