#include "EditorFixture.h"

#include "Application.h"

#include <QCoreApplication>
#include <QEvent>

namespace {

class TShowCounter : public QObject {
public:
    using QObject::QObject;
    int Count = 0;

protected:
    bool eventFilter(QObject *Watched, QEvent *E) override
    {
        if (E->type() == QEvent::Show)
            ++Count;
        return QObject::eventFilter(Watched, E);
    }
};

} // namespace

TEditorFixture::~TEditorFixture()
{
    delete Prompt.data();
    delete Profs.data();
    delete BinDump.data();
    delete Form.data();
    fPrompt = nullptr;
    fProfs = nullptr;
    fBinDump = nullptr;
    Form1 = nullptr;
}

bool TEditorFixture::Start()
{
    Form = new TForm1;
    Form1 = Form;
    Application->SetMainForm(Form);
    auto *counter = new TShowCounter(Form);
    FShowCounter = counter;
    Form->installEventFilter(counter);
    TForm1 *form = Form;
    Application->Guard([form] { form->FormCreate(form); });
    BinDump = fBinDump = new TfBinDump;
    Profs = fProfs = new TfProfs;
    Prompt = fPrompt = new TfPrompt;
    return !Application->Terminated();
}

void TEditorFixture::Show()
{
    Form->show();
    QCoreApplication::processEvents();
    Form->Realign();
}

int TEditorFixture::ShowCount() const
{
    return Form && FShowCounter ? static_cast<TShowCounter *>(FShowCounter)->Count : 0;
}
