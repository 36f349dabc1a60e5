#include "hazardChem.h"

#include "ui_hazardChem.h"

#include "app/BuildQuery.h"
#include "app/MsdsPageAddress.h"
#include "app/ResultsGridDesign.h"
#include "app/RunQuery.h"
#include "app/about.h"
#include "data/DataModule.h"
#include "platform/db/AdoQuery.h"
#include "platform/forms/Anchors.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Fonts.h"
#include "platform/forms/Label.h"
#include "platform/forms/MessageBox.h"
#include "platform/forms/SystemColors.h"
#include "platform/grid/DBGridEh.h"
#include "platform/system/ExceptionGuard.h"
#include "platform/system/Exceptions.h"
#include "platform/system/Shell.h"

#include <QAbstractItemView>
#include <QTextDocument>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QTimer>

TFormQorvan* FormQorvan = nullptr;

namespace {

// The search page's size at design time: controls keep their distances to
// the edges they are anchored to as the page takes other sizes.
const QSize SearchPageDesignSize(1158, 656);

QLabel* StatusPanel(const QString& text)
{
    auto* panel = new QLabel(text);
    panel->setAlignment(Qt::AlignCenter);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    return panel;
}

} // namespace

TFormQorvan::TFormQorvan(QWidget* parent) : TForm(parent), ui(std::make_unique<Ui::TFormQorvan>())
{
    ui->setupUi(this);
    TakeComponents();
    ApplyDesign();
    ConnectHandlers();
    Timer1->start();
    // A failure of the create handler is reported, and the window stays.
    Guard([this] { FormCreate(this); });
}

TFormQorvan::~TFormQorvan()
{
    DataSource1->SetDataSet(nullptr);
}

void TFormQorvan::TakeComponents()
{
    DataSource1 = new TDataSource(this);
    ADOQuery1 = std::make_unique<TADOQuery>("ADOQuery1");
    // Resolved once the data module exists: until then the query has no
    // connection.
    ADOQuery1->SetConnectionName(DataModule1ConnectionName);
    DataSource1->SetDataSet(ADOQuery1.get());
    PageControl1 = ui->PageControl1;
    TabSheet1 = ui->TabSheet1;
    DBGridEh1 = ui->DBGridEh1;
    Label1 = ui->Label1;
    EditName1 = ui->EditName1;
    Label2 = ui->Label2;
    EditName2 = ui->EditName2;
    Label3 = ui->Label3;
    EditCAS = ui->EditCAS;
    ButtonSearch = ui->ButtonSearch;
    CheckBox1 = ui->CheckBox1;
    StatusBar1 = ui->StatusBar1;
    Memo3 = ui->Memo3;
    Label4 = ui->Label4;
    ComboBoxPici = ui->ComboBoxPici;
    Label6 = ui->Label6;
    Label7 = ui->Label7;
    EditEngName = ui->EditEngName;
    Label5 = ui->Label5;
    EditIndexNo = ui->EditIndexNo;
    ComboBoxDangTypes = ui->ComboBoxDangTypes;
    TabSheet3 = ui->TabSheet3;
    Label9 = ui->Label9;
    ComboBoxQt = ui->ComboBoxQt;
    PopupMenu1 = new QMenu(this);
    MSDS1 = PopupMenu1->addAction(QStringLiteral("查看MSDS资料"));
    Button1 = ui->Button1;
    Memo5 = ui->Memo5;
    CheckBox2 = ui->CheckBox2;
    Label8 = ui->Label8;
    Label10 = ui->Label10;
    Label11 = ui->Label11;
    Label12 = ui->Label12;
    Timer1 = new QTimer(this);
    Timer1->setInterval(2000);
    MainMenu1 = ui->MainMenu1;
    N1 = ui->N1;
    N2 = ui->N2;
    N3 = ui->N3;
}

// What the form description can't say: fonts in pixels, colours, the lists'
// initial selection, anchors, the status bar's panels and the window's place.
void TFormQorvan::ApplyDesign()
{
    setFont(SongFont(15));
    for (QWidget* surface : {static_cast<QWidget*>(this), TabSheet1, TabSheet3}) {
        surface->setAutoFillBackground(true);
        SetPaletteColor(surface, QPalette::Window, SystemColors::BtnFace);
    }

    for (QLabel* label : {Label1, Label2, Label3, Label4, Label5, Label6, Label7, Label9})
        label->adjustSize();

    ComboBoxPici->SetText(QStringLiteral("不限定"));
    ComboBoxQt->SetText(QStringLiteral("不限定"));
    ComboBoxDangTypes->SetItemIndex(0);
    ComboBoxDangTypes->SetDropDownCount(25);

    Memo3->setFont(SongFont(13));
    Memo5->setFont(SongFont(16, true));
    for (QPlainTextEdit* memo : {Memo3, Memo5}) {
        SetPaletteColor(memo, QPalette::Base, SystemColors::BtnFace);
        memo->document()->setDocumentMargin(1);
        TAnchorsHelper::Anchor(memo, TAnchor::Left | TAnchor::Bottom, SearchPageDesignSize);
    }
    DesignResultsGrid(*DBGridEh1);
    DBGridEh1->SetDataSource(DataSource1);
    DBGridEh1->SetPopupMenu(PopupMenu1);
    TAnchorsHelper::Anchor(DBGridEh1, TAnchor::Left | TAnchor::Top | TAnchor::Right | TAnchor::Bottom,
                           SearchPageDesignSize);

    for (TLabel* link : {Label8, Label10, Label11, Label12}) {
        QFont font = SongFont(24, true);
        font.setUnderline(true);
        link->setFont(font);
        SetPaletteColor(link, QPalette::WindowText, SystemColors::Blue);
        link->adjustSize();
    }

    // The status bar and the menu bar write in the system's font.
    UseSystemFont(StatusBar1);
    UseSystemFont(MainMenu1);
    StatusBar1->setFixedHeight(33);
    // The panels set no minimum width on the window: a narrow window clips
    // them at its edge.
    StatusBar1->setSizePolicy(QSizePolicy::Ignored, StatusBar1->sizePolicy().verticalPolicy());
    QLabel* panel1 = StatusPanel(QStringLiteral("radoduv2015  、易制毒化学品、易制爆化学品名录"));
    panel1->setFixedWidth(350);
    StatusBar1->addWidget(panel1);
    QLabel* panel2 = StatusPanel(QStringLiteral("制作、开发：Qorvan 项目组    意见反馈：qorvan-feedback@example.org"));
    panel2->setSizePolicy(QSizePolicy::Ignored, panel2->sizePolicy().verticalPolicy());
    StatusBar1->addWidget(panel2, 1);

    resize(1166, 739);
    const QRect desktop = QGuiApplication::primaryScreen()->availableGeometry();
    move(desktop.center() - rect().center());
}

void TFormQorvan::ConnectHandlers()
{
    connect(ButtonSearch, &QPushButton::clicked, this, Guarded([this] { ButtonSearchClick(ButtonSearch); }));
    connect(MSDS1, &QAction::triggered, this, Guarded([this] { MSDS1Click(MSDS1); }));
    connect(Button1, &QPushButton::clicked, this, Guarded([this] { Button1Click(Button1); }));
    connect(Timer1, &QTimer::timeout, this, Guarded([this] { Timer1Timer(Timer1); }));
    connect(Label10, &TLabel::Click, this, Guarded([this] { Label10Click(Label10); }));
    connect(Label8, &TLabel::Click, this, Guarded([this] { Label8Click(Label8); }));
    connect(Label11, &TLabel::Click, this, Guarded([this] { Label11Click(Label11); }));
    connect(Label12, &TLabel::Click, this, Guarded([this] { Label12Click(Label12); }));
    connect(N2, &QAction::triggered, this, Guarded([this] { N2Click(N2); }));
    connect(N3, &QAction::triggered, this, Guarded([this] { N3Click(N3); }));

    // Enter in these six controls searches; the two other lists don't.
    for (QWidget* control : {static_cast<QWidget*>(EditName1), static_cast<QWidget*>(EditName2),
                             static_cast<QWidget*>(EditCAS), static_cast<QWidget*>(EditEngName),
                             static_cast<QWidget*>(EditIndexNo)})
        control->installEventFilter(this);
    // The list itself holds the focus and passes its keys to its line edit
    // by a direct call, past any filter there; a key sent to the line edit
    // that it leaves unaccepted reaches the list as well. So the list, not
    // its line edit, is watched: each Enter is seen once.
    ComboBoxDangTypes->installEventFilter(this);
    ComboBoxDangTypes->view()->installEventFilter(this);
}

// The control whose key-press handler a key event on watched belongs to.
QObject* TFormQorvan::KeyPressSender(QObject* watched) const
{
    if (watched == ComboBoxDangTypes || watched == ComboBoxDangTypes->view())
        return ComboBoxDangTypes;
    for (QObject* control : {EditName1, EditName2, EditCAS, EditEngName, EditIndexNo}) {
        if (watched == control)
            return control;
    }
    return nullptr;
}

bool TFormQorvan::eventFilter(QObject* watched, QEvent* event)
{
    QObject* sender = event->type() == QEvent::KeyPress ? KeyPressSender(watched) : nullptr;
    if (!sender)
        return TForm::eventFilter(watched, event);
    const auto* keyEvent = static_cast<QKeyEvent*>(event);
    QChar key = (keyEvent->key() == Qt::Key_Return || keyEvent->key() == Qt::Key_Enter)
                    ? QChar(13)
                    : (keyEvent->text().isEmpty() ? QChar() : keyEvent->text().front());
    if (watched == ComboBoxDangTypes->view() && key == QChar(13)) {
        // The open list's highlighted item is the one Enter picks: the search
        // sees it selected, as the list reports it at this moment.
        const QModelIndex highlighted = ComboBoxDangTypes->view()->currentIndex();
        if (highlighted.isValid())
            ComboBoxDangTypes->SetItemIndex(highlighted.row());
    }
    Guard([&] { EditName1KeyPress(sender, key); });
    return false; // the control treats the key as it always does
}

void TFormQorvan::ButtonSearchClick(QObject*)
{
    ADOQuery1->Close();
    const TSearchStatement statement = BuildQuery(ReadCriteria());
    if (statement.IndexNoRejected)
        ShowMessageBox(QStringLiteral("序号必须是数字"), QStringLiteral("错误"), TMessageIcon::Error);
    RunQuery(statement);
}

void TFormQorvan::FormCreate(QObject*)
{
    PageControl1->setCurrentIndex(0);
}

void TFormQorvan::EditName1KeyPress(QObject*, QChar& Key)
{
    if (Key == QChar(13))
        ButtonSearch->click();
}

void TFormQorvan::FormClose(QObject*, TCloseAction& Action)
{
    Action = TCloseAction::caFree;
}

void TFormQorvan::MSDS1Click(QObject*)
{
    if (ADOQuery1->FieldByName("html_file").IsNull()) {
        ShowMessageBox(QStringLiteral("没有找到相关资料"), QStringLiteral("消息"), TMessageIcon::None);
        Abort();
    }
    ShellOpen(MsdsPageAddress(DataModule1->MsdsURL, ADOQuery1->FieldByName("html_file").AsString()));
}

void TFormQorvan::Button1Click(QObject*)
{
    EditName1->clear();
    EditName2->clear();
    EditCAS->clear();
    EditEngName->clear();
    ComboBoxPici->SetItemIndex(0);
    ComboBoxQt->SetItemIndex(0);
    ComboBoxDangTypes->SetItemIndex(0);
    EditIndexNo->setText(QStringLiteral("0"));
}

void TFormQorvan::Label10Click(QObject*)
{
    OpenDocument("./doc/01-危险化学品名录(2015).doc");
}

void TFormQorvan::Label8Click(QObject*)
{
    OpenDocument("./doc/02-危险化学品名录(含2828类).xls");
}

void TFormQorvan::Label11Click(QObject*)
{
    OpenDocument("./doc/03-易制毒化学品(2018).pdf");
}

void TFormQorvan::Label12Click(QObject*)
{
    OpenDocument("./doc/04-易制爆化学品名录(2017版).pdf");
}

void TFormQorvan::Timer1Timer(QObject*)
{
    Timer1->stop();
    try {
        DataModule1->ADOConnection1.Open();
    } catch (...) {
        ShowMessageBox(QStringLiteral("数据库无法连接"), QStringLiteral("消息"), TMessageIcon::None);
        Abort();
    }
    ButtonSearch->click();
}

void TFormQorvan::N2Click(QObject*)
{
    AboutBox->exec();
}

void TFormQorvan::N3Click(QObject*)
{
    OpenDocument("软件安装及使用说明.doc");
}

TSearchCriteria TFormQorvan::ReadCriteria() const
{
    TSearchCriteria criteria;
    criteria.Name1 = EditName1->text().toStdString();
    criteria.Name2 = EditName2->text().toStdString();
    criteria.CasNo = EditCAS->text().toStdString();
    criteria.PiciIndex = ComboBoxPici->ItemIndex();
    criteria.EngName = EditEngName->text().toStdString();
    criteria.DangTypesIndex = ComboBoxDangTypes->ItemIndex();
    criteria.DangTypesText = ComboBoxDangTypes->Text().toStdString();
    criteria.QtIndex = ComboBoxQt->ItemIndex();
    criteria.IndexNo = EditIndexNo->text().toStdString();
    criteria.ExactMatch = CheckBox1->isChecked();
    criteria.Limit200 = CheckBox2->isChecked();
    return criteria;
}

void TFormQorvan::RunQuery(const TSearchStatement& statement)
{
    ::RunQuery(*ADOQuery1, statement);
}

void TFormQorvan::OpenDocument(const std::string& path)
{
    ShellOpen(path);
}

void TFormQorvan::DoClose(TCloseAction& action)
{
    FormClose(this, action);
}
