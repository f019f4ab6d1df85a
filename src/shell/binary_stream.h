// Little-endian reading and writing of the binary files the shell keeps (the settings file)
// and reads (legacy project files). The reader never reads past its bytes: a read that does
// not fit fails, leaves the position where it was and marks the reader as failed, so a
// caller can read a whole record and check once at the end.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace moshu {

class ByteReader {
  public:
    explicit ByteReader(std::string_view bytes) : bytes_(bytes) {}

    bool ReadUint8(uint8_t& value);
    bool ReadInt16(int16_t& value);
    bool ReadUint16(uint16_t& value);
    bool ReadInt32(int32_t& value);
    bool ReadUint32(uint32_t& value);
    // A string of the settings file: 0xFF, 0xFFFE, a length (one byte below 0xFF; else 0xFF
    // and 16 bits below 0xFFFF; else 0xFFFF and 32 bits) and that many UTF-16 LE units.
    // Fails for any other marker and for a length beyond the bytes left.
    bool ReadArchiveString(std::u16string& value);

    size_t position() const { return pos_; }
    size_t remaining() const { return bytes_.size() - pos_; }
    bool failed() const { return failed_; }
    std::string_view rest() const { return bytes_.substr(pos_); }

  private:
    bool Take(size_t count, const unsigned char*& data);

    std::string_view bytes_;
    size_t pos_ = 0;
    bool failed_ = false;
};

class ByteWriter {
  public:
    void WriteUint8(uint8_t value) { bytes_.push_back(static_cast<char>(value)); }
    void WriteInt16(int16_t value) { WriteUint16(static_cast<uint16_t>(value)); }
    void WriteUint16(uint16_t value);
    void WriteInt32(int32_t value) { WriteUint32(static_cast<uint32_t>(value)); }
    void WriteUint32(uint32_t value);
    // The form ReadArchiveString reads, with the shortest length prefix.
    void WriteArchiveString(std::u16string_view value);

    const std::string& bytes() const { return bytes_; }

  private:
    std::string bytes_;
};

}  // namespace moshu
