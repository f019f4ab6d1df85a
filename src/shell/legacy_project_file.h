// Legacy project files (項目文件, ".xmk"): the binary files in which older installations kept
// a text's parameters. They are read, never written; the first time a text's legacy file
// loads, its parameters are written to the text's ".pra" file, which replaces it from then
// on (see companion_params.h).
//
// The container: all integers are 4-byte little-endian; strings are UTF-16 LE ending with a
// 2-byte zero. A file starts with an int32 version and, from version 29 on, the magic string
// "OBJECT_KB"; the rest is the parameter record of that version.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "params/layout_params.h"

namespace moshu {

inline constexpr std::u16string_view kLegacyExtension = u"xmk";
inline constexpr std::u16string_view kLegacyFileFilter = u"項目文件(*.xmk)|*.xmk||";
inline constexpr std::u16string_view kLegacyMagic = u"OBJECT_KB";
inline constexpr int32_t kLegacyOldestVersion = 21;
inline constexpr int32_t kLegacyFirstMagicVersion = 29;
// Bodies larger than this are refused without being read: a parameter record is far smaller.
inline constexpr size_t kMaxLegacyBodyBytes = 32u << 20;
// Files are read this much at a time.
inline constexpr size_t kLegacyReadBlockBytes = 8u << 20;

inline constexpr std::u16string_view kMsgLegacyUnsupported = u"不支持此項目文件！";
inline constexpr std::u16string_view kMsgLegacyNotProjectFile = u"不是項目文件！";
inline constexpr std::u16string_view kMsgLegacyOpenError = u"打开项目文件出错！";

enum class LegacyStatus {
    Ok,
    Unsupported,     // version 20 or less
    NotProjectFile,  // the magic string is not "OBJECT_KB"
    OpenError,       // missing, unreadable, cut short, too large, or a body that cannot be read
};

// The user-facing message of a failed read (empty for Ok).
std::u16string_view LegacyMessage(LegacyStatus status);

// Decodes the parameter record of a version into `params`; false when it cannot. The record
// is a version-specific binary serialisation of the parameter set that this program does not
// know, so the built-in decoder declines every body; the reader takes another one for tests
// and for a decoder that may come later.
using LegacyBodyDecoder =
    std::function<bool(int32_t version, std::string_view body, LayoutParams& params)>;
bool DecodeLegacyBody(int32_t version, std::string_view body, LayoutParams& params);

struct LegacyReadResult {
    LegacyStatus status = LegacyStatus::OpenError;
    int32_t version = 0;  // as read, when at least four bytes were there

    bool ok() const { return status == LegacyStatus::Ok; }
    std::u16string_view message() const { return LegacyMessage(status); }
};

// Reads the bytes of a legacy file. `complete` is false when the bytes are only the file's
// beginning (the file was larger than could be read): the header checks still answer, the
// body is then an open error. `params` changes only on success.
LegacyReadResult ReadLegacyProjectBytes(std::string_view bytes, bool complete, LayoutParams& params,
                                        const LegacyBodyDecoder& decoder = DecodeLegacyBody);
// Reads a legacy file; `params` changes only on success.
LegacyReadResult ReadLegacyProjectFile(const std::u16string& path, LayoutParams& params,
                                       const LegacyBodyDecoder& decoder = DecodeLegacyBody);

// The legacy file of a text: its base path (the path without extension) + ".xmk".
std::u16string LegacyFileOf(const std::u16string& basePath);
// Whether opening `chosenPath` as a legacy file asks about unsaved work first: only when a
// text is open and the chosen file is not that text's own legacy file.
bool LegacyOpenAsksFirst(const std::u16string& basePath, const std::u16string& chosenPath);

}  // namespace moshu
