// Pictures drawn small for the picture lists and previews of the parameter dialogs. The files
// are decoded by the program's own picture reader, which refuses what it does not know and
// bounds what it decodes; the toolkit's image plugins never see a file of a picture folder.
#pragma once

#include <QIcon>
#include <QImage>
#include <QSize>
#include <string>

namespace moshu {

// The picture scaled to fit `size`, keeping its proportions; a null image when the file cannot
// be decoded.
QImage PictureThumbnail(const std::u16string& path, QSize size);

// A square `side` × `side` tile: a thin frame with the picture centred in it, or the frame
// alone when the file cannot be decoded.
QImage ThumbnailTile(const std::u16string& path, int side);

}  // namespace moshu
