/*
 * Shared construction helpers for the modal dialogs. SetUpDialog applies name, font, centring and
 * client size. AddOkCancelPanel creates the bottom strip and builds its two buttons through
 * DialogButton, handing strip and buttons back through reference parameters.
 */
#include "DialogParts.h"

#include "MainForm.h"

#include <QPixmap>

void SetUpDialog(TForm *Form, const QString &Name, int ClientWidth, int ClientHeight)
{
    Form->setObjectName(Name);
    Form->Font()->SetName(QStringLiteral("Tahoma"));
    Form->Font()->SetSize(8);
    Form->SetPosition(poMainFormCenter);
    Form->SetClientSize(ClientWidth, ClientHeight);
}

namespace {

TBitBtn *DialogButton(TPanel *Panel, const char *Name, TAlign Align, const char *Caption,
                      const char *Picture, int Height)
{
    auto *b = new TBitBtn(Panel);
    b->SetName(QString::fromLatin1(Name));
    b->SetAlign(Align);
    // Left and top are 0 because the alignment places the button; only the width of 75 and Height
    // count.
    b->SetBounds(0, 0, 75, Height);
    b->SetCaption(QString::fromLatin1(Caption));
    const QPixmap glyph(ImageFile(QString::fromLatin1(Picture)));
    // A picture that does not load leaves the button with its caption only.
    if (!glyph.isNull())
        b->SetGlyph(glyph);
    return b;
}

} // namespace

void AddOkCancelPanel(TForm *Form, TPanel *&Panel, TBitBtn *&Cancel, TBitBtn *&OK,
                      int PanelHeight, int ButtonHeight)
{
    Panel = new TPanel(Form);
    Panel->SetName(QStringLiteral("Panel1"));
    Panel->SetAlign(alBottom);
    Panel->SetHeight(PanelHeight);
    Panel->SetPadding(0, 4, 0, 0);
    Panel->SetBevelOuter(bvNone);
    Panel->SetCaption(QString());
    // Cancel first: controls docked to the same side stack in creation order.
    Cancel = DialogButton(Panel, "BCancel", alLeft, "Cancel", "cancel.png", ButtonHeight);
    OK = DialogButton(Panel, "BOK", alRight, "OK", "ok.png", ButtonHeight);
}
