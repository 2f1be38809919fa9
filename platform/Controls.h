#pragma once
// The base of every control of the two programs: the properties and events that their window
// layouts and event handlers use, with the meaning the handlers rely on.
//
// Each control is a Qt widget and a TControl at once (class TEdit : public QLineEdit, public
// TControl). Its Qt class name is the control's class name ("TImage", "TEdit", ...), so handlers
// can tell controls apart with ClassName(); its object name is the component name ("SK1", "AV3").
// Event handlers receive the control as a TObject* (QObject*).
//
// Docking: a control with an alignment other than alNone is placed by its parent against one of
// the parent's sides. The parent takes its docked children in this order: all alTop ones (the
// first created at the very top), then alBottom (the first created at the very bottom), then
// alLeft, alRight and last alClient, which fills what is left. Hidden children take no room.
// The parent's client area is its rectangle less its frame (bevels, group-box caption), its
// BorderWidth and its Padding (the inner margins).
#include <QColor>
#include <QPalette>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;
class QEvent;
class TControl;

using TObject = QObject;

// ---- colours ----------------------------------------------------------------------------------
// The system colours have fixed values, so what a window shows does not depend on the desktop.
using TColor = QColor;
inline const TColor clBlack{0, 0, 0};
inline const TColor clMaroon{128, 0, 0};
inline const TColor clGreen{0, 128, 0};
inline const TColor clNavy{0, 0, 128};
inline const TColor clRed{255, 0, 0};
inline const TColor clWhite{255, 255, 255};
inline const TColor clWindow{255, 255, 255};
inline const TColor clWindowText{0, 0, 0};
inline const TColor clBtnFace{240, 240, 240};

// ---- enumerations -----------------------------------------------------------------------------
enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };
enum TAlignment { taLeftJustify, taRightJustify, taCenter };
enum TVerticalAlignment { tlTop, tlCenter, tlBottom };
enum TDragMode { dmManual, dmAutomatic };
enum TDragState { dsDragEnter, dsDragLeave, dsDragMove };
enum TFontStyle { fsBold = 1, fsItalic = 2, fsUnderline = 4 };
using TFontStyles = int; // a set of TFontStyle bits

// ---- events -----------------------------------------------------------------------------------
using TNotifyEvent = std::function<void(TObject *Sender)>;
// Sender: the control under the mouse; Source: the control being dragged.
using TDragDropEvent = std::function<void(TObject *Sender, TObject *Source, int X, int Y)>;
using TDragOverEvent = std::function<void(TObject *Sender, TObject *Source, int X, int Y,
                                          TDragState State, bool &Accept)>;
// Key is the character typed; setting it to QChar() drops the character.
using TKeyPressEvent = std::function<void(TObject *Sender, QChar &Key)>;
using TInsertTextEvent = std::function<void(TObject *Sender, QString &Text)>;

// ---- font -------------------------------------------------------------------------------------
// The font of one control. Colour and style read what the control shows (a control whose font
// was never set shows its parent's).
class TFont {
public:
    explicit TFont(TControl *Owner) : FOwner(Owner) {}
    TColor Color() const;
    void SetColor(const TColor &C);
    TFontStyles Style() const;
    void SetStyle(TFontStyles S);
    int Size() const; // points
    void SetSize(int Points);
    int Height() const; // pixels
    void SetHeight(int Pixels);
    QString Name() const;
    void SetName(const QString &Family);

private:
    TControl *FOwner;
};

// ---- string lists -----------------------------------------------------------------------------
// The texts of a list control (list box items, list-view sub-items), edited in place.
class TStrings {
public:
    virtual ~TStrings() = default;
    virtual int Count() const = 0;
    virtual QString Strings(int Index) const = 0; // EListError outside 0 .. Count-1
    virtual void SetStrings(int Index, const QString &S) = 0;
    virtual int Add(const QString &S) = 0; // the index the text took
    virtual void Delete(int Index) = 0;
    virtual void Clear() = 0;
    QString operator[](int Index) const { return Strings(Index); }
    int IndexOf(const QString &S) const; // exact comparison; -1 when absent
    QStringList ToStringList() const;
};

struct TPadding {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
};

// ---- the control base -------------------------------------------------------------------------
class TControl {
public:
    virtual ~TControl();
    TControl(const TControl &) = delete;
    TControl &operator=(const TControl &) = delete;

    QWidget *Widget() const { return FWidget; }
    TObject *AsObject() const;
    // The control's class name ("TImage") and component name ("SK1").
    QString ClassName() const;
    QString Name() const;
    void SetName(const QString &N);
    // The parent control, or null for a window or a control whose parent is no TControl.
    TControl *Parent() const;

    // Position and size, relative to the parent's client origin (the parent widget).
    virtual int Left() const;
    virtual int Top() const;
    virtual int Width() const;
    virtual int Height() const;
    void SetLeft(int V);
    void SetTop(int V);
    virtual void SetWidth(int V);
    virtual void SetHeight(int V);
    virtual void SetBounds(int ALeft, int ATop, int AWidth, int AHeight);
    QRect BoundsRect() const;
    // The area in which docked children are placed, in the control's own coordinates.
    virtual QRect ClientRect() const;
    int ClientWidth() const { return ClientRect().width(); }
    int ClientHeight() const { return ClientRect().height(); }

    TAlign Align() const { return FAlign; }
    void SetAlign(TAlign A);
    TPadding Padding() const { return FPadding; }
    void SetPadding(int ALeft, int ATop, int ARight, int ABottom);
    int BorderWidth() const { return FBorderWidth; }
    void SetBorderWidth(int W);
    // Minimum size (Constraints): enforced by docking and splitters.
    int MinWidth() const { return FMinWidth; }
    int MinHeight() const { return FMinHeight; }
    void SetMinWidth(int W);
    void SetMinHeight(int H);
    // Places the docked children again (also done on every resize and show).
    void Realign();

    bool Visible() const; // the control's own flag, whatever its parents are
    virtual void SetVisible(bool V);
    bool Enabled() const;
    void SetEnabled(bool E);

    // The hint is a text the programs use as a data slot; it is shown as a tooltip only when
    // ShowHint is on.
    QString Hint() const { return FHint; }
    void SetHint(const QString &H);
    bool ShowHint() const { return FShowHint; }
    void SetShowHint(bool S);

    virtual TColor Color() const { return FColor; }
    virtual void SetColor(const TColor &C);
    TFont *Font() { return &FFont; }
    const TFont *Font() const { return &FFont; }

    int Tag() const { return FTag; }
    void SetTag(int T) { FTag = T; }

    // Drag and drop (see DragDrop.h): with dmAutomatic a press of the left button followed by a
    // move starts a drag of this control. A drop is accepted only by a control with OnDragOver.
    TDragMode DragMode() const { return FDragMode; }
    void SetDragMode(TDragMode M) { FDragMode = M; }

    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TNotifyEvent OnMouseEnter;
    TNotifyEvent OnMouseLeave;
    TDragDropEvent OnDragDrop;
    TDragOverEvent OnDragOver;

    // The TControl of a widget, or null when it is no control.
    static TControl *FromWidget(QWidget *W);
    static TControl *FromObject(QObject *O);

protected:
    // Self is the widget part of the same object (constructed before this base).
    explicit TControl(QWidget *Self, const TColor &DefaultColor = clBtnFace);
    // The colour roles the control paints its background and text with.
    virtual void ApplyColor(const TColor &C);
    virtual void ApplyFontColor(const TColor &C);
    virtual QPalette::ColorRole TextRole() const;
    virtual QPalette::ColorRole BackgroundRole() const;
    // Frame of the control that docked children do not cover (bevels, caption).
    virtual QRect FrameRect() const;
    // Called for every event the widget (or its viewport) receives before the widget itself;
    // true swallows the event.
    virtual bool ControlEvent(QObject *Watched, QEvent *E);
    // Runs OnClick / OnDblClick; controls with a click of their own meaning call these.
    void DoClick();
    void DoDblClick();
    // Controls that show their content in a viewport register it for its mouse events.
    void WatchChild(QWidget *Child);
    void RealignParent();
    // Controls without a click of their own (images, labels, panels) run OnClick on a release of
    // the left button inside them and OnDblClick on a double click.
    bool FGenericClick = false;

private:
    friend class TFont;
    friend class TControlEventFilter;
    QWidget *FWidget;
    QObject *FFilter = nullptr;
    TAlign FAlign = alNone;
    TPadding FPadding;
    int FBorderWidth = 0;
    int FMinWidth = 0;
    int FMinHeight = 0;
    bool FAligning = false;
    QString FHint;
    bool FShowHint = false;
    bool FVisible = true;
    TColor FColor;
    TFont FFont;
    int FTag = 0;
    TDragMode FDragMode = dmManual;
    QPoint FPressPos;
    bool FPressed = false;
    // Item views: a mouse button is held on the rows (see HoldRows).
    bool FHoldingRows = false;
    void HoldRows(bool Hold);
};

// The class name of any object, as ClassName() gives it for controls.
QString ClassNameOf(const QObject *O);
