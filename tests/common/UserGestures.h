#pragma once
// The user's mouse on lists, as real events to the widget under it: the wheel, which QTest has
// no call for, and a click on an entry found by its text.
#include <QApplication>
#include <QListWidget>
#include <QWheelEvent>
#include <QtTest>

// Turns the mouse wheel over W's middle by Notches: down, or right across.
inline void TurnWheel(QWidget *W, int Notches, Qt::Orientation Direction = Qt::Vertical)
{
    const QPointF at = QRectF(W->rect()).center();
    const QPoint notch = Direction == Qt::Vertical ? QPoint(0, -120) : QPoint(-120, 0);
    for (int i = 0; i < Notches; ++i) {
        QWheelEvent e(at, W->mapToGlobal(at), QPoint(), notch, Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(W, &e);
    }
}

// Clicks the entry Text of List, scrolled into view first; false when it is not listed.
inline bool ClickListEntry(QListWidget *List, const QString &Text)
{
    for (int i = 0; i < List->count(); ++i)
        if (List->item(i)->text() == Text) {
            List->scrollToItem(List->item(i));
            const QRect r = List->visualItemRect(List->item(i));
            QTest::mouseClick(List->viewport(), Qt::LeftButton, {}, r.center());
            return true;
        }
    return false;
}
