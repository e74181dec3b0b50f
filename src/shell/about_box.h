// The about box: the program's name, version, what it is for, its licence, the Qt it runs on, and a link
// to the help's contents; created once and reused.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

class AboutBox : public QDialog {
    Q_OBJECT
public:
    explicit AboutBox(QWidget* parent = nullptr);

    QLabel* ProgramIcon = nullptr;
    QLabel* ProductName = nullptr;
    QLabel* Version = nullptr;
    QLabel* Description = nullptr;
    QLabel* Licence = nullptr;
    QLabel* QtVersion = nullptr;
    QLabel* HelpLink = nullptr;  // closes the box and opens the help's contents
    QPushButton* OKButton = nullptr;
};
