#pragma once
// TImageList: pictures of one size, added one at a time, shown by list views by index.
#include <QObject>
#include <QBitmap>
#include <QPixmap>
#include <QVector>

class TImageList : public QObject {
    Q_OBJECT
public:
    explicit TImageList(QObject *Owner = nullptr, int AWidth = 16, int AHeight = 16);
    QString ClassName() const { return QString::fromLatin1(metaObject()->className()); }
    QString Name() const { return objectName(); }

    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    void SetSize(int AWidth, int AHeight); // clears the list, as a new size does

    int Count() const { return int(FImages.size()); }
    // Adds one picture (scaled to the list's size when it differs); a pixel where Mask is black
    // (Qt::color0) becomes transparent. A null picture adds nothing. Returns the new index or -1.
    int Add(const QPixmap &Image, const QBitmap &Mask = QBitmap());
    // Image with its pixels of colour MaskColor transparent: a picture made once this way can be
    // added again and again as the same picture.
    static QPixmap Masked(const QPixmap &Image, const QColor &MaskColor);
    void Clear();
    // The picture at Index; a null pixmap outside the list.
    QPixmap Pixmap(int Index) const;

Q_SIGNALS:
    // Picture Index was appended: the pictures before it stay as they were.
    void Added(int Index);
    // The list was cleared (a new size clears it too): any index may show something else now.
    void Reset();
    // After either of the above.
    void Changed();

private:
    int FWidth;
    int FHeight;
    QVector<QPixmap> FImages;
};
