#include "ui/About.h"

#include "ui/Fonts.h"
#include "ui/LinkLabel.h"
#include "ui/PictureBox.h"
#include "ui/ScreenFit.h"

#include <QDesktopServices>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QUrl>

#include <algorithm>
#include <memory>
#include <utility>

namespace orvella {

namespace {

// Pixels at 96 dpi in Panel1, which fills the client area.
constexpr QRect kImage1{42, 15, 255, 198};
constexpr QRect kLabel4{75, 221, 183, 39};
constexpr QRect kWebPage{71, 297, 191, 13};
constexpr QRect kEmail{115, 313, 110, 13};
constexpr QRect kButton1{131, 353, 75, 25};

constexpr QLatin1StringView kPicture{":/about/product.jpg"};

TF_About::UrlOpener& urlOpener()
{
    static TF_About::UrlOpener opener;
    return opener;
}

bool openWithDesktop(const QUrl& url)
{
    return QDesktopServices::openUrl(url);
}

QString webPage()
{
    return QStringLiteral(ORVELLA_WEB_PAGE);
}

QString email()
{
    return QStringLiteral(ORVELLA_EMAIL);
}

// The labels were laid out for the original addresses; a longer address or a wider stand-in font must
// not be cut off, so a label grows to its text, sideways about its own centre (the texts are centred in
// the dialog), and downwards.
void place(QLabel* label, QRect rect)
{
    const QFontMetrics metrics(label->font());
    int textWidth = 0;
    const QStringList lines = label->text().split(QLatin1Char('\n'));
    for (const QString& line : lines)
        textWidth = std::max(textWidth, metrics.horizontalAdvance(line));
    const int textHeight = metrics.height() + metrics.lineSpacing() * static_cast<int>(lines.size() - 1);

    if (textWidth > rect.width()) {
        const int centreTwice = 2 * rect.left() + rect.width();
        rect.setLeft(std::max(0, (centreTwice - textWidth) / 2));
        rect.setWidth(std::min(textWidth, TF_About::kClientSize.width() - rect.left()));
    }
    rect.setHeight(std::max(rect.height(), textHeight));
    label->setGeometry(rect);
}

} // namespace

TF_About::TF_About(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("F_About"));
    setWindowTitle(QStringLiteral("About Orvella " ORVELLA_VERSION));
    setFont(windowFont(8));
    setFixedSize(kClientSize);
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    // White whatever the desktop's colours, so the credits keep the black they have on a light desktop:
    // a dark desktop's light text would vanish on it.
    white.setColor(QPalette::WindowText, Qt::black);
    setPalette(white);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::NoFrame);
    Panel1->setAutoFillBackground(true);
    Panel1->setPalette(white);
    Panel1->setGeometry(QRect(QPoint(0, 0), kClientSize));

    Image1 = new PictureBox(Panel1);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(kImage1);
    // A missing or damaged picture leaves the area empty; the dialog is still worth showing.
    Image1->showFile(kPicture);

    Label4 = new QLabel(Panel1);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label4->setTextFormat(Qt::PlainText);
    Label4->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // The widest line must fit the dialog in DejaVu Sans, the one font the package can count on.
    Label4->setText(QStringLiteral("Version " ORVELLA_VERSION "\n"
                                   "\u00a9 2026 Orvella developers \u00b7 free software, GNU GPL v3+\n"
                                   "Orvella authors \u00b7 General information, not medical advice"));
    place(Label4, kLabel4);

    QFont linkFont = windowFont(8);
    linkFont.setUnderline(true);

    L_MyWebPage = new LinkLabel(webPage(), Panel1);
    L_MyWebPage->setObjectName(QStringLiteral("L_MyWebPage"));
    L_MyWebPage->setFont(linkFont);
    L_MyWebPage->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    place(L_MyWebPage, kWebPage);
    connect(L_MyWebPage, &LinkLabel::clicked, this, [this] { L_MyWebPageClick(L_MyWebPage); });

    Label1 = new LinkLabel(email(), Panel1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(linkFont);
    Label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    place(Label1, kEmail);
    connect(Label1, &LinkLabel::clicked, this, [this] { Label1Click(Label1); });

    Button1 = new QPushButton(QStringLiteral("OK"), Panel1);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(kButton1);
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(Button1); });
    // OK has the focus on opening; Tab goes on to the two links and back.
    Button1->setFocus();
}

TF_About::~TF_About() = default;

TF_About::UrlOpener TF_About::setUrlOpener(UrlOpener opener)
{
    return std::exchange(urlOpener(), std::move(opener));
}

void TF_About::L_MyWebPageClick(QObject* /*sender*/)
{
    openSilently(QUrl(webPage()));
}

void TF_About::Label1Click(QObject* /*sender*/)
{
    openSilently(QUrl(QStringLiteral("mailto:") + email()));
}

void TF_About::Button1Click(QObject* /*sender*/)
{
    accept();
}

void TF_About::openSilently(const QUrl& url)
{
    // Whether a browser or mail program took the address is not our business to report, and nothing may
    // escape into the event loop.
    try {
        const UrlOpener& opener = urlOpener();
        if (opener)
            opener(url);
        else
            openWithDesktop(url);
    } catch (...) {
    }
}

void TF_About::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Centred on the screen, not over whichever window happened to be active.
    if (!m_centred && screen()) {
        m_centred = true;
        centreOnScreen(this);
    }
}

void showAboutDialog()
{
    const auto about = std::make_unique<TF_About>();
    about->exec();
}

} // namespace orvella
