/*
 * Keeps an ordered list of pixmaps all scaled to one width and height, and tells listeners of each
 * change. Add appends one picture and emits Added, then Changed. Clear, and SetSize through it,
 * drop every picture and, when there were any, emit Reset, then Changed. A viewer holding indexes
 * can so tell when they stop meaning the same picture.
 */
#include "ImgList.h"
#include <QBitmap>
#include <QPainter>

TImageList::TImageList(QObject *Owner, int AWidth, int AHeight)
    : QObject(Owner), FWidth(AWidth), FHeight(AHeight)
{
}

void TImageList::SetSize(int AWidth, int AHeight)
{
    FWidth = AWidth;
    FHeight = AHeight;
    Clear();
}

int TImageList::Add(const QPixmap &Image, const QBitmap &Mask)
{
    if (Image.isNull())
        return -1;
    QPixmap picture = Image;
    // A mask whose size differs from the picture's is ignored, and the picture is added unmasked.
    if (!Mask.isNull() && Mask.size() == Image.size())
        picture.setMask(Mask);
    // One picture per entry, at the list's size.
    if (picture.size() != QSize(FWidth, FHeight))
        picture = picture.scaled(FWidth, FHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    FImages.append(picture);
    const int index = Count() - 1;
    Q_EMIT Added(index);
    Q_EMIT Changed();
    return index;
}

QPixmap TImageList::Masked(const QPixmap &Image, const QColor &MaskColor)
{
    if (Image.isNull())
        return Image;
    QPixmap picture = Image;
    picture.setMask(Image.createMaskFromColor(MaskColor, Qt::MaskInColor));
    return picture;
}

void TImageList::Clear()
{
    if (FImages.isEmpty())
        return;
    FImages.clear();
    Q_EMIT Reset();
    Q_EMIT Changed();
}

QPixmap TImageList::Pixmap(int Index) const
{
    return Index >= 0 && Index < Count() ? FImages[Index] : QPixmap();
}
