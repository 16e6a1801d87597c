// Quillet's command line: which printer and which dialog an argument list asks for.
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "quillet_command_line.h"

namespace {

using quillet::DialogType;

std::string Narrow(const std::u16string& text)
{
    std::string out;
    for (char16_t c : text) {
        out += c < 0x80 ? static_cast<char>(c) : '?';
    }
    return out;
}

TEST(QuilletCommandLine, PrinterAndDialogType)
{
    struct Case {
        std::vector<std::u16string> arguments;  // the program name first
        std::optional<std::u16string> printer;
        DialogType dialogType;
    };
    const Case cases[] = {
        {{u"quillet"}, std::nullopt, DialogType::None},
        {{}, std::nullopt, DialogType::None},
        {{u"quillet", u"-printer", u"Office XL"}, u"Office XL", DialogType::None},
        // An option without its value is ignored.
        {{u"quillet", u"-printer"}, std::nullopt, DialogType::None},
        {{u"quillet", u"-dialogtype", u"PrinterProperties", u"-printer"}, std::nullopt,
         DialogType::PrinterProperties},
        // Names and values in any case, '/' as well as '-'.
        {{u"quillet", u"/DIALOGTYPE", u"documentproperties", u"-Printer", u"Office XL"}, u"Office XL",
         DialogType::DocumentProperties},
        {{u"quillet", u"-dialogType", u"PRINTERPROPERTIES", u"/PRINTER", u"p"}, u"p",
         DialogType::PrinterProperties},
        // A later printer replaces an earlier one, whole; an empty one changes nothing.
        {{u"quillet", u"-printer", u"Hall", u"-printer", u"Hall printer on floor 2"}, u"Hall printer on floor 2",
         DialogType::None},
        {{u"quillet", u"-printer", u"Hall", u"-printer", u""}, u"Hall", DialogType::None},
        {{u"quillet", u"-printer", u""}, std::nullopt, DialogType::None},
        // A dialog type it does not know, or an empty one, keeps the previous mode.
        {{u"quillet", u"-dialogtype", u"PrinterProperties", u"-dialogtype", u"Fax"}, std::nullopt,
         DialogType::PrinterProperties},
        {{u"quillet", u"-dialogtype", u"DocumentProperties", u"-dialogtype", u""}, std::nullopt,
         DialogType::DocumentProperties},
        {{u"quillet", u"-dialogtype", u"Properties"}, std::nullopt, DialogType::None},
        // The whole name must match; anything else is skipped one argument at a time.
        {{u"quillet", u"-print", u"A", u"-printers", u"B", u"--printer", u"C", u"printer", u"D"}, std::nullopt,
         DialogType::None},
        {{u"quillet", u"-verbose", u"-printer", u"Office XL"}, u"Office XL", DialogType::None},
        {{u"quillet", u"stray", u"-", u"/", u"-printer", u"Office XL"}, u"Office XL", DialogType::None},
        // A matching option takes the next argument as its value, whatever it looks like.
        {{u"quillet", u"-printer", u"-dialogtype", u"PrinterProperties"}, u"-dialogtype", DialogType::None},
        // The program name is never read as an option.
        {{u"-printer", u"Office XL"}, std::nullopt, DialogType::None},
        {{u"quillet", u"-printer", u"B\u00fcro \u4e2d 2"}, u"B\u00fcro \u4e2d 2", DialogType::None},
    };
    for (const Case& c : cases) {
        std::string joined;
        for (const auto& argument : c.arguments) {
            joined += "[" + Narrow(argument) + "] ";
        }
        SCOPED_TRACE(joined);
        const quillet::CommandLine line = quillet::ParseCommandLine(c.arguments);
        EXPECT_EQ(line.printerName, c.printer);
        EXPECT_EQ(line.dialogType, c.dialogType);
    }
}

}  // namespace
