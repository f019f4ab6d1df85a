#include "gui/picture_thumbnails.h"

#include <QPainter>

#include "pictures/picture_files.h"

namespace moshu {

QImage PictureThumbnail(const std::u16string& path, QSize size) {
    PictureImage picture;
    if (path.empty() || !LoadPicture(path, picture) || picture.empty()) return {};
    // The decoded pixels are premultiplied ARGB in native 32-bit words, Qt's own layout; the
    // scaled copy owns its pixels, so the decoded ones may go.
    const QImage view(reinterpret_cast<const uchar*>(picture.argb.data()), picture.width,
                      picture.height, static_cast<qsizetype>(picture.width) * 4,
                      QImage::Format_ARGB32_Premultiplied);
    return view.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

QImage ThumbnailTile(const std::u16string& path, int side) {
    QImage tile(side, side, QImage::Format_ARGB32_Premultiplied);
    tile.fill(Qt::white);
    QPainter painter(&tile);
    const QImage picture = PictureThumbnail(path, QSize(side - 4, side - 4));
    if (!picture.isNull()) {
        painter.drawImage((side - picture.width()) / 2, (side - picture.height()) / 2, picture);
    }
    painter.setPen(QColor(0xB0, 0xB0, 0xB0));
    painter.drawRect(0, 0, side - 1, side - 1);
    painter.end();
    return tile;
}

}  // namespace moshu
