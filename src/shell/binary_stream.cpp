/*
 * Reads and writes little-endian integers and length-prefixed UTF-16 strings over a byte buffer.
 * Every read goes through Take, which refuses to run past the end and sets a failure flag. Once
 * that flag is set, every later read fails. The archive string form is two marker values, a length
 * in one, three or seven bytes, then two bytes per code unit, low byte first.
 */
#include "shell/binary_stream.h"

namespace moshu {

// On failure the position is left as it was and data is not set.
bool ByteReader::Take(size_t count, const unsigned char*& data) {
    if (failed_ || count > remaining()) {
        failed_ = true;
        return false;
    }
    data = reinterpret_cast<const unsigned char*>(bytes_.data()) + pos_;
    pos_ += count;
    return true;
}

bool ByteReader::ReadUint8(uint8_t& value) {
    const unsigned char* d;
    if (!Take(1, d)) return false;
    value = d[0];
    return true;
}

bool ByteReader::ReadUint16(uint16_t& value) {
    const unsigned char* d;
    if (!Take(2, d)) return false;
    // Low byte first: the bytes 0x34 0x12 give 0x1234.
    value = static_cast<uint16_t>(d[0] | (d[1] << 8));
    return true;
}

bool ByteReader::ReadInt16(int16_t& value) {
    uint16_t raw;
    if (!ReadUint16(raw)) return false;
    value = static_cast<int16_t>(raw);
    return true;
}

bool ByteReader::ReadUint32(uint32_t& value) {
    const unsigned char* d;
    if (!Take(4, d)) return false;
    value = static_cast<uint32_t>(d[0]) | (static_cast<uint32_t>(d[1]) << 8) |
            (static_cast<uint32_t>(d[2]) << 16) | (static_cast<uint32_t>(d[3]) << 24);
    return true;
}

bool ByteReader::ReadInt32(int32_t& value) {
    uint32_t raw;
    if (!ReadUint32(raw)) return false;
    value = static_cast<int32_t>(raw);
    return true;
}

// On any failure the position goes back to the string's start, while the failure flag stays set.
bool ByteReader::ReadArchiveString(std::u16string& value) {
    const size_t start = pos_;
    auto fail = [&] {
        pos_ = start;
        failed_ = true;
        return false;
    };
    uint8_t marker;
    uint16_t wide;
    if (!ReadUint8(marker) || marker != 0xFF || !ReadUint16(wide) || wide != 0xFFFE) return fail();
    uint8_t shortLength;
    if (!ReadUint8(shortLength)) return fail();
    uint32_t length = shortLength;
    // A one-byte length of 0xFF escapes to a 16-bit length, and 0xFFFF escapes again to a 32-bit
    // length.
    if (shortLength == 0xFF) {
        uint16_t midLength;
        if (!ReadUint16(midLength)) return fail();
        length = midLength;
        if (midLength == 0xFFFF && !ReadUint32(length)) return fail();
    }
    // The length is checked against the bytes left before anything is allocated.
    if (length > remaining() / 2) return fail();
    const unsigned char* d = nullptr;
    if (!Take(size_t{length} * 2, d)) return fail();
    value.resize(length);
    for (uint32_t i = 0; i < length; ++i)
        value[i] = static_cast<char16_t>(d[2 * i] | (d[2 * i + 1] << 8));
    return true;
}

void ByteWriter::WriteUint16(uint16_t value) {
    WriteUint8(static_cast<uint8_t>(value & 0xFF));
    WriteUint8(static_cast<uint8_t>(value >> 8));
}

void ByteWriter::WriteUint32(uint32_t value) {
    WriteUint16(static_cast<uint16_t>(value & 0xFFFF));
    WriteUint16(static_cast<uint16_t>(value >> 16));
}

// For example, a length of 300 is written as 0xFF and then 300 in 16 bits. The escape values
// themselves always move to the next wider form.
void ByteWriter::WriteArchiveString(std::u16string_view value) {
    WriteUint8(0xFF);
    WriteUint16(0xFFFE);
    const size_t length = value.size();
    if (length < 0xFF) {
        WriteUint8(static_cast<uint8_t>(length));
    } else if (length < 0xFFFF) {
        WriteUint8(0xFF);
        WriteUint16(static_cast<uint16_t>(length));
    } else {
        WriteUint8(0xFF);
        WriteUint16(0xFFFF);
        WriteUint32(static_cast<uint32_t>(length));
    }
    for (char16_t unit : value)
        WriteUint16(static_cast<uint16_t>(unit));
}

}  // namespace moshu
