#include "DragDrop.h"
#include "ControlsPrivate.h"
#include <QDrag>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QWidget>

namespace {
const QString DragMime = QStringLiteral("application/x-tarnwick-control");
}

TControl *&CurrentDragSourceRef()
{
    static TControl *source = nullptr;
    return source;
}

TControl *CurrentDragSource()
{
    return CurrentDragSourceRef();
}

void StartDrag(TControl *Source)
{
    auto *drag = new QDrag(Source->Widget());
    auto *mime = new QMimeData;
    mime->setData(DragMime, QByteArray());
    drag->setMimeData(mime);
    CurrentDragSourceRef() = Source;
    drag->exec(Qt::MoveAction);
    CurrentDragSourceRef() = nullptr;
}

bool DragOverAccepted(TControl *Target, TControl *Source, QPoint Pos, TDragState State)
{
    if (!Target || !Source || !Target->OnDragOver)
        return false;
    bool accept = true;
    Target->OnDragOver(Target->AsObject(), Source->AsObject(), Pos.x(), Pos.y(), State, accept);
    return accept;
}

bool deliverDrop(TControl *Target, TControl *Source, QPoint Pos)
{
    bool accepted = false;
    RunUserEvent([&] {
        if (!DragOverAccepted(Target, Source, Pos, dsDragMove))
            return;
        accepted = true;
        if (Target->OnDragDrop)
            Target->OnDragDrop(Target->AsObject(), Source->AsObject(), Pos.x(), Pos.y());
    });
    return accepted;
}

bool HandleDragEvent(TControl *Target, QObject *Watched, QEvent *E)
{
    auto *d = static_cast<QDropEvent *>(E);
    TControl *source = CurrentDragSourceRef();
    if (!source || !d->mimeData() || !d->mimeData()->hasFormat(DragMime))
        return false;
    // Positions are given in the control's coordinates, also for a drop on its viewport.
    QPoint pos = d->position().toPoint();
    if (auto *w = qobject_cast<QWidget *>(Watched); w && w != Target->Widget())
        pos = w->mapTo(Target->Widget(), pos);
    switch (E->type()) {
    case QEvent::DragEnter:
        // The control under the mouse is the only candidate target: its parents never take a
        // drop it refuses.
        d->acceptProposedAction();
        break;
    case QEvent::DragMove: {
        bool ok = false;
        RunUserEvent([&] { ok = DragOverAccepted(Target, source, pos, dsDragMove); });
        if (ok)
            d->acceptProposedAction();
        else
            d->ignore();
        break;
    }
    case QEvent::Drop:
        if (deliverDrop(Target, source, pos))
            d->acceptProposedAction();
        else
            d->ignore();
        break;
    default:
        return false;
    }
    return true;
}
