/*
 * Modal list of a template's bit dump. The constructor builds a four-column report view and hooks
 * FormShow, which on each showing empties the list and refills it from the Template pointer the
 * caller set. FDump is split on commas and line breaks into a flat run of fields, read four at a
 * time, one row per group.
 */
#include "BinDump.h"

#include "Common.h"
#include "DialogParts.h"
#include "UTemplate.h"

#include <QRegularExpression>

TfBinDump *fBinDump = nullptr;

TfBinDump::TfBinDump(QWidget *AParent) : TForm(AParent)
{
    SetUpDialog(this, QStringLiteral("fBinDump"), 373, 370);
    SetCaption(QStringLiteral("Bin Dump"));

    LBinDump = new TListView(this);
    LBinDump->SetName(QStringLiteral("LBinDump"));
    LBinDump->SetAlign(alClient);
    LBinDump->SetViewStyle(vsReport);
    LBinDump->SetReadOnly(true);
    LBinDump->SetRowSelect(true);
    const struct {
        const char *Title;
        int Width;
    } cols[] = {{"", 130}, {"Value", 45}, {"Offset", 45}, {"Type", 110}};
    for (const auto &c : cols) {
        TListColumn *col = LBinDump->Columns()->Add();
        col->SetCaption(QString::fromLatin1(c.Title));
        col->SetWidth(c.Width);
    }
    Realign();

    // Refilling on every showing lets a template lent after construction be listed.
    OnShow = [this](TObject *Sender) { FormShow(Sender); };
}

void TfBinDump::FormShow(TObject * /*Sender*/)
{
    LBinDump->Items()->Clear();
    if (!Template)
        return;
    // Each dump row "bits,value,offset,label" becomes four lines.
    const QString text = ReplaceAll(Template->FDump, QStringLiteral(","), QStringLiteral("\r\n"));
    QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast(); // the break that ends the last row starts no line
    // Only whole groups make rows: 10 fields give 2 rows and the last 2 fields are dropped.
    const int rows = TruncToInt(lines.size() / 4.0);
    LBinDump->Items()->BeginUpdate();
    for (int r = 0; r < rows; ++r) {
        TListItem *item = LBinDump->Items()->Add();
        item->SetCaption(lines[4 * r]);
        item->SubItems()->Add(lines[4 * r + 1]);
        item->SubItems()->Add(lines[4 * r + 2]);
        item->SubItems()->Add(lines[4 * r + 3]);
    }
    LBinDump->Items()->EndUpdate();
}
