/*
 * Builds a PrinterDescription from JSON. Both public functions go through the shared helpers,
 * which check the schema first, then call Parse and put the file's name before any fault it
 * raises. Parse fills the record from top to bottom and stops at the first value it refuses, so a
 * caller gets a whole description or an exception. ReadSteps and HexBytes serve the command lists,
 * turning each entry into a callback, a choice of bytes by option, or plain bytes.
 */
#include "descriptions/printer_description.h"

#include <algorithm>
#include <cctype>

#include "descriptions/description_values.h"
#include "descriptions/json_fields.h"
#include "descriptions/utf_text.h"

namespace host {

// Also the list of names that ReadSteps accepts as callback parameters, compared exactly and with
// case.
const std::vector<std::string>& StandardVariableNames()
{
    static const std::vector<std::string> names = {"NumOfCopies", "PhysPaperLength", "PhysPaperWidth",
                                                   "GraphicsXRes", "GraphicsYRes", "PageNumber"};
    return names;
}

namespace {

// The bytes of `hex` (pairs of hexadecimal digits, spaces allowed), the text at `key` of `holder`.
std::vector<BYTE> HexBytes(const JsonObject& holder, const char* key, const std::string& hex)
{
    // Spaces are dropped before the digits are paired, so they need not fall between bytes: "1B
    // 45" and "1 B4 5" both give 0x1B, 0x45. A text without digits gives no bytes.
    std::vector<BYTE> bytes;
    std::string digits;
    for (char c : hex) {
        if (c == ' ') {
            continue;
        }
        // The cast matters: isxdigit is undefined for a negative char, which a byte outside ASCII
        // can be. Once this test has passed, stoi below cannot meet a character it would reject.
        if (!std::isxdigit(static_cast<unsigned char>(c))) {
            holder.Fail(key, "holds something other than hexadecimal digits");
        }
        digits.push_back(c);
    }
    if (digits.size() % 2 != 0) {
        holder.Fail(key, "needs two digits per byte");
    }
    for (std::size_t i = 0; i < digits.size(); i += 2) {
        bytes.push_back(static_cast<BYTE>(std::stoi(digits.substr(i, 2), nullptr, 16)));
    }
    return bytes;
}

// Reads one command list in array order; a missing key gives no steps. The kind of a step is the
// first of "callback", "feature", "bytes" and "text" found in it, so the order of the tests
// decides when several are present.
std::vector<CommandStep> ReadSteps(const JsonObject& commands, const char* key)
{
    std::vector<CommandStep> steps;
    const nlohmann::json& list = commands.Array(key, false);
    for (std::size_t i = 0; i < list.size(); ++i) {
        const JsonObject step(list[i], commands.Place(key, i));
        CommandStep parsed;
        if (step.Has("callback")) {
            parsed.callback = true;
            const long long id = step.Integer("callback");
            // Checked while still a long long: narrowed first, 4294967296 would turn into 0 and
            // larger ids into other valid ones.
            if (id <= 0 || id > 0xFFFFFFFFLL) {
                step.Fail("callback", "needs a callback id above 0");
            }
            parsed.id = static_cast<DWORD>(id);
            const nlohmann::json& params = step.Array("params", false);
            for (std::size_t p = 0; p < params.size(); ++p) {
                // The parser holds whole numbers of 0 or more as unsigned, so -1 and 2.5 fail
                // here. Numbers and names share one list of texts in their given order: 7 is kept
                // as "7", beside "PageNumber".
                if (params[p].is_number_unsigned()) {
                    parsed.params.push_back(std::to_string(params[p].get<unsigned long long>()));
                } else if (params[p].is_string() &&
                           std::count(StandardVariableNames().begin(), StandardVariableNames().end(),
                                      params[p].get<std::string>()) != 0) {
                    parsed.params.push_back(params[p].get<std::string>());
                } else {
                    // The index is made part of the key, which gives a place like
                    // "commands.startPage[0].params[1]".
                    step.Fail(("params[" + std::to_string(p) + "]").c_str(),
                              "needs a number of 0 or more or the name of a standard variable");
                }
            }
        } else if (step.Has("feature")) {
            parsed.feature = step.Text("feature");
            if (parsed.feature.empty()) {
                step.Fail("feature", "must not be empty");
            }
            // Raises when "options" is missing or no object, before the loop walks the same value.
            const JsonObject options = step.Object("options");
            for (const auto& [option, hex] : step.Value("options").items()) {
                if (option.empty()) {
                    options.Fail("needs option keywords that are not empty");
                }
                if (!hex.is_string()) {
                    options.Fail(option.c_str(), "needs the option's bytes as hexadecimal digits");
                }
                parsed.optionBytes[option] = HexBytes(options, option.c_str(), hex.get<std::string>());
            }
            if (parsed.optionBytes.empty()) {
                step.Fail("options", "needs the bytes of at least one option");
            }
        } else if (step.Has("bytes")) {
            parsed.bytes = HexBytes(step, "bytes", step.Text("bytes"));
        } else if (step.Has("text")) {
            // Taken as the UTF-8 bytes the JSON text holds, with no conversion: a letter outside
            // ASCII gives two or more bytes. The local copy lets both iterators come from one
            // string.
            const std::string text = step.Text("text");
            parsed.bytes.assign(text.begin(), text.end());
        } else {
            step.Fail("needs \"callback\", \"feature\", \"bytes\" or \"text\"");
        }
        steps.push_back(std::move(parsed));
    }
    return steps;
}

PrinterDescription Parse(const std::filesystem::path& file, const nlohmann::json& root)
{
    // The place starts empty, so messages begin with the key; the file's name is added by the
    // caller's helper.
    const JsonObject top(root, "");
    PrinterDescription printer;
    printer.file = file;
    printer.name = ToUtf16(top.Text("name"));
    if (printer.name.empty()) {
        top.Fail("name", "must not be empty");
    }
    // The default is for a missing key only.
    printer.port = ToUtf16(top.OptionalText("port").value_or("LPT1:"));
    const JsonObject driver = top.Object("driver");
    printer.driverName = ToUtf16(driver.Text("name"));
    printer.dataFile = ToUtf16(driver.Text("dataFile"));
    // Looks at the form of the path alone: a backslash and a dot must occur in it, so a bare file
    // name is refused. Nothing is looked up on disk.
    if (printer.dataFile.find(u'\\') == std::u16string::npos || printer.dataFile.find(u'.') == std::u16string::npos) {
        driver.Fail("dataFile", "needs a Windows path with a file extension");
    }
    if (driver.Has("snapshot")) {
        // A relative path counts from the description's own folder, an absolute one replaces it.
        // For standard input ("-") the parent is empty, and a relative path counts from the
        // working directory.
        printer.snapshot = file.parent_path() / driver.Text("snapshot");
        // Asked first, so that a folder gets its own message instead of the general one below.
        if (std::filesystem::is_directory(printer.snapshot)) {
            driver.Fail("snapshot", "names a folder, not a file (" + printer.snapshot.string() + ")");
        }
        if (!std::filesystem::is_regular_file(printer.snapshot)) {
            driver.Fail("snapshot", "names no readable file (" + printer.snapshot.string() + ")");
        }
    }
    const nlohmann::json& data = top.Array("printerData", false);
    for (std::size_t i = 0; i < data.size(); ++i) {
        const JsonObject item(data[i], top.Place("printerData", i));
        // An item with "key" goes to the keyed list together with that key, any other to the plain
        // list. Both keep the file's order, and repeated items are not merged.
        if (item.Has("key")) {
            const std::u16string key = ToUtf16(item.Text("key"));
            if (key.empty()) {
                item.Fail("key", "must not be empty");
            }
            printer.keyedPrinterData.emplace_back(key, ReadTypedValue<standin::PrinterDataValue>(item));
        } else {
            printer.printerData.push_back(ReadTypedValue<standin::PrinterDataValue>(item));
        }
    }
    const nlohmann::json& forms = top.Array("forms", false);
    for (std::size_t i = 0; i < forms.size(); ++i) {
        const JsonObject form(forms[i], top.Place("forms", i));
        PrinterForm f;
        f.name = ToUtf16(form.Text("name"));
        if (f.name.empty()) {
            form.Fail("name", "must not be empty");
        }
        const long long paperSize = form.Integer("paperSize", 0);
        // The upper bound is the largest SHORT, so the cast below keeps the value.
        if (paperSize < 0 || paperSize > 32767) {
            form.Fail("paperSize", "needs a paper size id from 0 to 32767");
        }
        f.paperSize = static_cast<SHORT>(paperSize);
        f.width = static_cast<LONG>(form.Integer("width"));
        f.length = static_cast<LONG>(form.Integer("length"));
        if (f.width <= 0 || f.length <= 0 || f.width > 32767 || f.length > 32767) {
            // Raised for the form as a whole, such as "forms[0]", since either measure may be the
            // cause.
            form.Fail("needs a width and length from 1 to 32767 tenths of a millimetre");
        }
        printer.forms.push_back(f);
    }
    printer.registry = ReadRegistrySeeds(top, "registry");
    printer.settings = OptionSettings(top, "settings");
    // 4.2 mm when the key is missing.
    printer.marginTenthsMm = static_cast<LONG>(top.Integer("marginTenthsMm", 42));
    if (printer.marginTenthsMm < 0 || printer.marginTenthsMm > 500) {
        top.Fail("marginTenthsMm", "needs a margin from 0 to 500 tenths of a millimetre");
    }
    // Without the key the field keeps the value PrinterDescription starts with. The range is
    // tested before narrowing, as 4294967295 is the most a DWORD holds.
    if (top.Has("postScriptMemoryKb")) {
        const long long kilobytes = top.Integer("postScriptMemoryKb");
        if (kilobytes < 1 || kilobytes > 0xFFFFFFFFll) {
            top.Fail("postScriptMemoryKb", "needs a whole number of kilobytes from 1 to 4294967295");
        }
        printer.postScriptMemoryKb = static_cast<DWORD>(kilobytes);
    }
    // The whole group may be missing, and so may each list in it; a list that is missing stays
    // empty.
    if (top.Has("commands")) {
        const JsonObject commands = top.Object("commands");
        printer.commands.startDoc = ReadSteps(commands, "startDoc");
        printer.commands.startPage = ReadSteps(commands, "startPage");
        printer.commands.endPage = ReadSteps(commands, "endPage");
        printer.commands.endDoc = ReadSteps(commands, "endDoc");
    }
    return printer;
}

}  // namespace

PrinterDescription ParsePrinterDescription(const nlohmann::json& root, const std::filesystem::path& file)
{
    // The helper passes its callback only the root, so the lambda brings the path along. Capturing
    // by reference is enough, because the callback runs before this function returns.
    return ParseDescriptionJson(root, file, DescriptionKind::Printer, [&](const nlohmann::json& value) { return Parse(file, value); });
}

PrinterDescription ReadPrinterDescription(const std::filesystem::path& file)
{
    return ParseDescriptionFile(file, DescriptionKind::Printer, [&](const nlohmann::json& root) { return Parse(file, root); });
}

}  // namespace host
