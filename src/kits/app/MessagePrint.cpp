// BMessage::PrintToStream: a readable dump of a message on standard output, one line per
// item, nested messages indented under their field.
#include "kits/app/Message.h"

#include "kits/app/MessageField.h"
#include "kits/support/EntryRef.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>

namespace {

// A four-character code when every byte is printable, the number otherwise.
void PrintCode(uint32 code, bool hex)
{
    // Highest byte first, so that the code reads as it is written in source: 0x41424344 becomes
    // 'ABCD'.
    char text[4] = {static_cast<char>(code >> 24), static_cast<char>(code >> 16),
                    static_cast<char>(code >> 8), static_cast<char>(code)};
    bool printable = true;
    for (char c : text)
        printable = printable && c >= 0x20 && c < 0x7f;
    // The array has no terminating NUL, hence the precision of 4. The code 1 has three zero bytes,
    // so it is printed as 1, or as 0x00000001 in hex.
    if (printable)
        std::printf("'%.4s'", text);
    else
        std::printf(hex ? "0x%08" PRIx32 : "%" PRIu32, code);
}

// Quoted, with quotes, backslashes and control bytes escaped; other bytes (UTF-8) as they are.
void PrintQuoted(const char* bytes, size_t length)
{
    std::putchar('"');
    for (size_t i = 0; i < length; i++) {
        // With a signed char, UTF-8 bytes from 0x80 up would be negative, count as below 0x20 and
        // be escaped.
        unsigned char c = static_cast<unsigned char>(bytes[i]);
        if (c == '"' || c == '\\')
            std::printf("\\%c", c);
        else if (c < 0x20 || c == 0x7f)
            std::printf("\\x%02x", c);
        else
            std::putchar(c);
    }
    std::putchar('"');
}

// Copies the value out because items packed back to back need not be aligned for T. The caller
// must know that sizeof(T) bytes are there.
template <typename T>
T Read(const char* data)
{
    T value;
    std::memcpy(&value, data, sizeof(T));
    return value;
}

} // namespace

void BMessage::PrintToStream() const
{
    std::printf("BMessage(");
    PrintCode(what, false);
    std::printf(") {\n");
    PrintFields(4);
    std::printf("}\n");
    // Pushes the dump out of the stdio buffer, so that it is not lost if the program dies soon
    // after.
    std::fflush(stdout);
}

// Calls itself on nested messages, each 4 columns further in. A field "x" holding 5 and 7 prints
// as x[0] = int32(5) and x[1] = int32(7); a single item gets no index.
void BMessage::PrintFields(int indent) const
{
    for (const MessageField& field : fFields) {
        for (int32 i = 0; i < field.count; i++) {
            // An empty string padded to the width indent gives the leading spaces.
            std::printf("%*s%s", indent, "", field.name.c_str());
            if (field.count > 1)
                std::printf("[%" PRId32 "]", i);
            std::printf(" = ");

            size_t size = 0;
            const char* data = field.ItemData(i, &size);
            switch (field.type) {
            case B_STRING_TYPE:
                std::printf("string(");
                // The item's size includes the NUL, which is left out. This needs a size of at
                // least 1, since 0 - 1 would wrap to a huge length.
                PrintQuoted(data, size - 1);
                std::printf(")\n");
                break;
            case B_INT8_TYPE:
                std::printf("int8(%d)\n", Read<int8>(data));
                break;
            case B_INT16_TYPE:
                std::printf("int16(%d)\n", Read<int16>(data));
                break;
            case B_INT32_TYPE:
                std::printf("int32(%" PRId32 ")\n", Read<int32>(data));
                break;
            case B_INT64_TYPE:
                std::printf("int64(%" PRId64 ")\n", Read<int64>(data));
                break;
            case B_BOOL_TYPE:
                // Read as a byte, not as a bool: the stored byte may be something other than 0 or
                // 1, which a C++ bool must not hold. Every nonzero value prints as true.
                std::printf("bool(%s)\n", Read<uint8>(data) != 0 ? "true" : "false");
                break;
            case B_FLOAT_TYPE:
                std::printf("float(%g)\n", Read<float>(data));
                break;
            case B_DOUBLE_TYPE:
                std::printf("double(%.15g)\n", Read<double>(data));
                break;
            case B_POINT_TYPE: {
                BPoint p = Read<BPoint>(data);
                std::printf("BPoint(x:%g, y:%g)\n", p.x, p.y);
                break;
            }
            case B_RECT_TYPE: {
                BRect r = Read<BRect>(data);
                std::printf("BRect(l:%g, t:%g, r:%g, b:%g)\n", r.left, r.top, r.right, r.bottom);
                break;
            }
            case B_RGB_COLOR_TYPE: {
                rgb_color c = Read<rgb_color>(data);
                std::printf("rgb_color(%d, %d, %d, %d)\n", c.red, c.green, c.blue, c.alpha);
                break;
            }
            case B_POINTER_TYPE:
                // Pointer items are 8 bytes wide, as KnownItemSize has it, so they are read as a
                // uint64 and not as a void*.
                std::printf("pointer(0x%" PRIx64 ")\n", Read<uint64>(data));
                break;
            case B_REF_TYPE: {
                entry_ref ref;
                message_format::DecodeRef(data, size, &ref);
                // The casts make the arguments match PRIu64 whatever the width of dev_t and ino_t.
                std::printf("entry_ref(device:%" PRIu64 ", directory:%" PRIu64 ", name:",
                            static_cast<uint64>(ref.device), static_cast<uint64>(ref.directory));
                // Either string can be NULL, which strlen must not get. The word none stands
                // without quotes, so a file that is really called "none" looks different.
                if (ref.name != NULL)
                    PrintQuoted(ref.name, std::strlen(ref.name));
                else
                    std::printf("none");
                std::printf(", path:");
                if (ref.directory_path != NULL)
                    PrintQuoted(ref.directory_path, std::strlen(ref.directory_path));
                else
                    std::printf("none");
                std::printf(")\n");
                break;
            }
            case B_MESSAGE_TYPE: {
                BMessage nested;
                // Nested messages are stored flattened and are rebuilt here for printing. If that
                // fails, Unflatten leaves the message empty and the output is BMessage(0) with no
                // fields.
                nested.Unflatten(data, static_cast<ssize_t>(size));
                std::printf("BMessage(");
                PrintCode(nested.what, false);
                std::printf(") {\n");
                nested.PrintFields(indent + 4);
                // Lines the closing brace up with the field's name, not with the nested fields.
                std::printf("%*s}\n", indent, "");
                break;
            }
            default: {
                std::printf("data(");
                // Type codes that are not printable come out in hex, unlike the decimal used for
                // what.
                PrintCode(field.type, true);
                std::printf(", %zu bytes", size);
                // Enough bytes to recognise the data, not a hex dump of a whole file.
                const size_t shown = size < 16 ? size : 16;
                // The first byte brings the colon, so an empty item ends after "0 bytes". An item
                // of 20 bytes shows 16 and then the dots.
                for (size_t k = 0; k < shown; k++)
                    std::printf("%s%02x", k == 0 ? ": " : " ", static_cast<unsigned char>(data[k]));
                std::printf("%s)\n", shown < size ? " ..." : "");
                break;
            }
            }
        }
    }
}
