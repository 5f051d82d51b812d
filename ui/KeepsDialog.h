#pragma once

#include "core/SavedDate.h"

#include <QDialog>
#include <QList>
#include <QString>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace orvella {

// What Orvella keeps about her: where the data file is, what it holds about her, that nothing is sent
// anywhere, and a button that forgets her dates after she confirms it.
class KeepsDialog final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(KeepsDialog)

public:
    // Reads what the file holds about her now.
    using Reader = std::function<KeptAboutHer()>;
    // Forgets her dates; throws Error when the file cannot be written, and then nothing has changed.
    using Forgetter = std::function<void()>;

    KeepsDialog(Reader read, Forgetter forget, QWidget* parent = nullptr);
    ~KeepsDialog() override;

    // What the two buttons do.
    void forgetClicked(QObject* sender);
    void closeClicked(QObject* sender);

private:
    void showEntries();
    void fitTexts();

    Reader m_read;
    Forgetter m_forget;

    QLabel* L_Where = nullptr;
    QLineEdit* E_Path = nullptr;
    QLabel* L_What = nullptr;
    QVBoxLayout* m_layout = nullptr;
    // Where her entries go in the layout, and the labels that show them.
    int m_entriesAt = 0;
    QList<QLabel*> m_entryLabels;
    QLabel* L_Nothing = nullptr;
    QLabel* L_Sent = nullptr;
    QPushButton* B_Forget = nullptr;
    QPushButton* B_Close = nullptr;
};

} // namespace orvella
