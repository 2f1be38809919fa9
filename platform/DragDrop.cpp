#include "DragDrop.h"
#include "ControlsPrivate.h"
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>

namespace {

// The control that a point of the screen shows: the widget there, or the control that holds it
// (a list's rows, scroll bars and header belong to the list).
TControl *ControlAt(const QPoint &Global)
{
    QWidget *w = QApplication::widgetAt(Global);
    while (w && !TControl::FromWidget(w))
        w = w->parentWidget();
    return TControl::FromWidget(w);
}

QPoint PosIn(TControl *Target, const QPoint &Global)
{
    return Target->Widget()->mapFromGlobal(Global);
}

// A running drag. As the platform's drag, it takes the mouse and the keys of the whole program
// until the button goes up: each move asks the control under the mouse whether it takes the
// source (the cursor shows the answer), the release drops there, Escape gives up. Qt's own drag
// is not used: it is the window system's, and a drag between two controls of one window needs
// none of it.
class TDragTracker : public QObject {
public:
    using QObject::QObject;

    void Start(TControl *Source)
    {
        CurrentDragSourceRef() = Source;
        QGuiApplication::setOverrideCursor(Qt::ForbiddenCursor);
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *Watched, QEvent *E) override
    {
        // Events reach a window before its widgets; the window keeps its own account of the
        // mouse, so the drag takes them at the widget.
        if (!Watched->isWidgetType())
            return false;
        TControl *source = CurrentDragSourceRef();
        switch (E->type()) {
        case QEvent::MouseMove: {
            auto *m = static_cast<QMouseEvent *>(E);
            if (!source || !(m->buttons() & Qt::LeftButton)) {
                Finish(); // the button went up where the program did not see it
                return false;
            }
            Over(source, m->globalPosition().toPoint());
            return true;
        }
        case QEvent::MouseButtonRelease: {
            auto *m = static_cast<QMouseEvent *>(E);
            if (m->button() == Qt::LeftButton) {
                const QPoint global = m->globalPosition().toPoint();
                Finish();
                if (TControl *target = source ? ControlAt(global) : nullptr)
                    deliverDrop(target, source, PosIn(target, global));
            }
            return true;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
            return true;
        case QEvent::KeyPress:
            if (static_cast<QKeyEvent *>(E)->key() == Qt::Key_Escape)
                Finish();
            return true;
        default:
            return false;
        }
    }

private:
    void Over(TControl *Source, const QPoint &Global)
    {
        bool accepted = false;
        if (TControl *target = ControlAt(Global))
            RunUserEvent([&] {
                accepted = DragOverAccepted(target, Source, PosIn(target, Global), dsDragMove);
            });
        QGuiApplication::changeOverrideCursor(accepted ? Qt::DragMoveCursor : Qt::ForbiddenCursor);
    }

    void Finish()
    {
        qApp->removeEventFilter(this);
        QGuiApplication::restoreOverrideCursor();
        CurrentDragSourceRef() = nullptr;
    }
};

} // namespace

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
    static QPointer<TDragTracker> tracker;
    if (CurrentDragSourceRef())
        return;
    if (!tracker)
        tracker = new TDragTracker(qApp);
    tracker->Start(Source);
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
