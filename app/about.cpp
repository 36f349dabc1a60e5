#include "about.h"

#include "ui_about.h"

#include "platform/forms/SystemColors.h"

#include <QKeyEvent>

TAboutBox* AboutBox = nullptr;

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::TAboutBox>())
{
    ui->setupUi(this);
    Panel1 = ui->Panel1;
    ProgramIcon = ui->ProgramIcon;
    ProductName = ui->ProductName;
    Version = ui->Version;
    Copyright = ui->Copyright;
    Comments = ui->Comments;
    OKButton = ui->OKButton;
    Label1 = ui->Label1;
    Label2 = ui->Label2;

    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(11);
    setFont(font);
    SetPaletteColor(this, QPalette::Window, SystemColors::BtnFace);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(363, 255);

    // The labels size themselves to their text; the disclaimer keeps its
    // width and grows downwards.
    for (QLabel* label : {ProductName, Version, Copyright, Label1, Label2})
        label->adjustSize();
    Comments->setFixedHeight(Comments->heightForWidth(Comments->width()));
}

TAboutBox::~TAboutBox() = default;

void TAboutBox::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        event->ignore(); // no button has the cancel role
        return;
    }
    QDialog::keyPressEvent(event);
}

void TAboutBox::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Centred on the screen the first time only; afterwards the box comes
    // back where it was last closed.
    setAttribute(Qt::WA_Moved);
}
