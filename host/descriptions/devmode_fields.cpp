/*
 * Reads and writes single fields of a raw DEVMODE record by name, with JSON values. A table row
 * gives a field's name, byte offset, kind and capacity; both GetDevmodeField and SetDevmodeField
 * search the table, check that the field fits in the record and then branch on the kind. The
 * record is plain bytes owned by the caller, and numbers and text are copied in and out with
 * memcpy. A set checks the value before it writes, so a refused value leaves both the record and
 * dmFields as they were.
 */
#include "descriptions/devmode_fields.h"

#include <cstring>
#include <limits>

#include "descriptions/utf_text.h"
#include "win/devmode.h"

namespace host {

// Name, offset and kind all come from the one member name, so a row cannot pair one field's name
// with another's place or type.
#define PUBLIC_FIELD(name, bit) {#name, offsetof(DEVMODEW, name), FieldKindOf<decltype(DEVMODEW::name)>(), bit}

const std::vector<DevmodeField>& PublicDevmodeFields()
{
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static const std::vector<DevmodeField> fields = {
        PUBLIC_FIELD(dmOrientation, DM_ORIENTATION),   PUBLIC_FIELD(dmPaperSize, DM_PAPERSIZE),
        PUBLIC_FIELD(dmPaperLength, DM_PAPERLENGTH),   PUBLIC_FIELD(dmPaperWidth, DM_PAPERWIDTH),
        PUBLIC_FIELD(dmScale, DM_SCALE),               PUBLIC_FIELD(dmCopies, DM_COPIES),
        PUBLIC_FIELD(dmDefaultSource, DM_DEFAULTSOURCE), PUBLIC_FIELD(dmPrintQuality, DM_PRINTQUALITY),
        PUBLIC_FIELD(dmColor, DM_COLOR),               PUBLIC_FIELD(dmDuplex, DM_DUPLEX),
        PUBLIC_FIELD(dmYResolution, DM_YRESOLUTION),   PUBLIC_FIELD(dmTTOption, DM_TTOPTION),
        PUBLIC_FIELD(dmCollate, DM_COLLATE),           PUBLIC_FIELD(dmFormName, DM_FORMNAME),
        PUBLIC_FIELD(dmNup, DM_NUP),                   PUBLIC_FIELD(dmICMMethod, DM_ICMMETHOD),
        PUBLIC_FIELD(dmICMIntent, DM_ICMINTENT),       PUBLIC_FIELD(dmMediaType, DM_MEDIATYPE),
        PUBLIC_FIELD(dmDitherType, DM_DITHERTYPE),
    };
    return fields;
}

#undef PUBLIC_FIELD

namespace {

// Bytes a get or set touches, used for the bounds check. Numbers have capacity 0, so their size
// comes from the kind. Text counts characters: a capacity of 32 gives 32 * 2 = 64 bytes. For
// RecordName this is the name alone, not the whole record.
std::size_t FieldSize(const FieldSpec& spec)
{
    switch (spec.kind) {
    case FieldKind::U8:
    case FieldKind::I8:
        return 1;
    case FieldKind::I16:
    case FieldKind::U16:
        return 2;
    case FieldKind::U32:
        return 4;
    case FieldKind::WideText:
    case FieldKind::RecordName:
        return spec.capacity * sizeof(WCHAR);
    case FieldKind::LockBits:
        return spec.capacity;
    }
    return 0;
}

// Also tells number kinds from the rest: false means the field is a lock map or text, and low and
// high are left unset.
bool Range(FieldKind kind, long long& low, long long& high)
{
    switch (kind) {
    case FieldKind::U8:
        low = 0, high = 255;
        return true;
    case FieldKind::I8:
        low = -128, high = 127;
        return true;
    case FieldKind::I16:
        low = std::numeric_limits<SHORT>::min(), high = std::numeric_limits<SHORT>::max();
        return true;
    case FieldKind::U16:
        low = 0, high = 65535;
        return true;
    case FieldKind::U32:
        // Signed 32-bit fields take their negative values as written.
        low = std::numeric_limits<LONG>::min(), high = std::numeric_limits<DWORD>::max();
        return true;
    default:
        return false;
    }
}

// The lock map from a list of FeatureIds; the map is written only when every id is good.
bool SetLockBits(const DevmodeField& field, BYTE* at, const nlohmann::json& value, std::string& error)
{
    // Eight ids to a byte: a map of 4 bytes takes ids 0 to 31.
    const long long ids = static_cast<long long>(field.spec.capacity) * 8;
    if (!value.is_array()) {
        error = std::string("field \"") + field.name + "\" needs a list of FeatureIds";
        return false;
    }
    // Starts from zero, so the list replaces the old map: ids left out become unlocked, and an
    // empty list clears everything.
    std::vector<BYTE> bits(field.spec.capacity, 0);
    for (const nlohmann::json& id : value) {
        if (!id.is_number_integer() || id.get<long long>() < 0 || id.get<long long>() >= ids) {
            error = std::string("field \"") + field.name + "\": " + id.dump() + " is no FeatureId (0.." +
                    std::to_string(ids - 1) + ")";
            return false;
        }
        const auto n = static_cast<std::size_t>(id.get<long long>());
        // The highest bit of a byte is its lowest id. Id 10 goes to byte 10 / 8 = 1 with mask 0x80
        // >> 2 = 0x20. An id given twice sets the same bit again.
        bits[n / 8] = static_cast<BYTE>(bits[n / 8] | (0x80 >> (n % 8)));
    }
    std::memcpy(at, bits.data(), bits.size());
    return true;
}

}  // namespace

nlohmann::json GetDevmodeField(const std::vector<DevmodeField>& table, const void* record, std::size_t recordSize,
                               const std::string& name)
{
    for (const DevmodeField& field : table) {
        if (name != field.name) {
            continue;
        }
        // Checked before any byte is read: a record too short to hold this field gives null, just
        // as an unknown name does.
        if (field.offset + FieldSize(field.spec) > recordSize) {
            return nullptr;
        }
        const BYTE* at = static_cast<const BYTE*>(record) + field.offset;
        switch (field.spec.kind) {
        case FieldKind::U8:
            return at[0];
        case FieldKind::I8:
            // Without the signed type the byte 0xFF would be read as 255 rather than -1.
            return static_cast<signed char>(at[0]);
        case FieldKind::I16: {
            SHORT value = 0;
            // Copied rather than read through a cast pointer, since nothing promises that the
            // record is aligned for the type.
            std::memcpy(&value, at, sizeof value);
            return value;
        }
        case FieldKind::U16: {
            WORD value = 0;
            std::memcpy(&value, at, sizeof value);
            return value;
        }
        case FieldKind::U32: {
            DWORD value = 0;
            std::memcpy(&value, at, sizeof value);
            return value;
        }
        case FieldKind::LockBits: {
            nlohmann::json ids = nlohmann::json::array();
            for (std::size_t id = 0; id < field.spec.capacity * 8; ++id) {
                if ((at[id / 8] & (0x80 >> (id % 8))) != 0) {
                    ids.push_back(id);
                }
            }
            return ids;
        }
        case FieldKind::WideText:
        case FieldKind::RecordName: {
            std::u16string text(field.spec.capacity, u'\0');
            std::memcpy(text.data(), at, field.spec.capacity * sizeof(WCHAR));
            // Cuts at the first NUL. A field filled to its last character has none of its own; the
            // string's own terminator then ends the count at the full capacity.
            text.resize(std::char_traits<char16_t>::length(text.c_str()));
            return ToUtf8(text);
        }
        }
    }
    return nullptr;
}

bool SetDevmodeField(const std::vector<DevmodeField>& table, void* record, std::size_t recordSize,
                     const std::string& name, const nlohmann::json& value, std::string& error, DWORD* dmFields)
{
    const DevmodeField* field = nullptr;
    for (const DevmodeField& f : table) {
        if (name == f.name) {
            field = &f;
            break;
        }
    }
    if (field == nullptr) {
        error = "unknown field \"" + ShortText(name) + "\"";
        return false;
    }
    // Must come before the kinds are handled, as the writes below rely on it and check no bounds
    // themselves.
    if (field->offset + FieldSize(field->spec) > recordSize) {
        error = "field \"" + name + "\" lies outside the record";
        return false;
    }
    BYTE* at = static_cast<BYTE*>(record) + field->offset;
    long long low = 0;
    long long high = 0;
    if (Range(field->spec.kind, low, high)) {
        // JSON true and false are taken for any number field and stored as 1 and 0.
        if (value.is_boolean()) {
            const long long flag = value.get<bool>() ? 1 : 0;
            std::memcpy(at, &flag, FieldSize(field->spec));
        } else if (value.is_number_integer()) {
            const long long number = value.get<long long>();
            if (number < low || number > high) {
                error = "field \"" + name + "\": " + std::to_string(number) + " is out of range";
                return false;
            }
            // Little-endian: the low bytes of the number are the field's value.
            std::memcpy(at, &number, FieldSize(field->spec));
        } else {
            error = "field \"" + name + "\" needs a whole number";
            return false;
        }
    } else if (field->spec.kind == FieldKind::LockBits) {
        if (!SetLockBits(*field, at, value, error)) {
            return false;
        }
    } else {
        if (!value.is_string()) {
            error = "field \"" + name + "\" needs a text";
            return false;
        }
        const std::u16string text = ToUtf16(value.get<std::string>());
        // One place is kept for the terminator: with a capacity of 32, 31 characters fit and 32
        // are refused. The count is in UTF-16 units, so a character outside the basic plane takes
        // two.
        if (text.size() + 1 > field->spec.capacity) {
            error = "field \"" + name + "\": the text is longer than " + std::to_string(field->spec.capacity - 1) +
                    " characters";
            return false;
        }
        // Clearing the whole field supplies the terminator and removes the tail of a longer old
        // text.
        std::memset(at, 0, field->spec.capacity * sizeof(WCHAR));
        std::memcpy(at, text.data(), text.size() * sizeof(WCHAR));
    }
    // Reached only after a successful write. A row without a DM_* bit has 0 here and changes
    // nothing.
    if (dmFields != nullptr) {
        *dmFields |= field->dmFieldsBit;
    }
    return true;
}

}  // namespace host
