#pragma once

#include <QDialog>

#include <functional>

class QFrame;
class QLabel;
class QPushButton;
class QUrl;

namespace orvella {

class LinkLabel;
class PictureBox;

// The About dialog: the product picture, the version and credits, and two links that hand the web page
// and a "mailto:" address to the desktop. OK, Enter, Esc and the title bar's close button close it; Tab
// reaches the links, and Enter or Space follows the one with the focus.
class TF_About final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TF_About)

public:
    // Hands an address to the desktop; false when nothing took it.
    using UrlOpener = std::function<bool(const QUrl&)>;

    static constexpr QSize kClientSize{340, 390};

    explicit TF_About(QWidget* parent = nullptr);
    ~TF_About() override;

    // Replaces the way addresses are opened (tests must never start a browser) and returns the one it
    // replaces. An empty opener restores the desktop's default handler.
    static UrlOpener setUrlOpener(UrlOpener opener);

    // Event handlers, named after the control and event they serve.
    void L_MyWebPageClick(QObject* sender);
    void Label1Click(QObject* sender);
    void Button1Click(QObject* sender);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void openSilently(const QUrl& url);

    bool m_centred = false;

    QFrame* Panel1 = nullptr;
    PictureBox* Image1 = nullptr;
    QLabel* Label4 = nullptr;
    LinkLabel* L_MyWebPage = nullptr;
    LinkLabel* Label1 = nullptr;
    QPushButton* Button1 = nullptr;
};

// Shows a fresh About dialog, without an owner, modally; it is destroyed when the modal display ends,
// however it ends.
void showAboutDialog();

} // namespace orvella
