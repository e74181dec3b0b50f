// A page's "Параметри": a tool button that opens and closes a small group of fields (closed at start),
// one field for each parameter some method of the page uses. The fields follow the chosen method: its label,
// its default, disabled where the method uses none. A value typed for a parameter stays with that parameter
// (Simpson's bound of passes is not Monte Carlo's number of points) while other methods are chosen.
#pragma once

#include <QWidget>

#include <functional>
#include <map>
#include <string>
#include <utility>

#include "runs/MethodParameters.h"

namespace page_look {
class Band;
}
class QLabel;
class QLineEdit;
class QToolButton;

class ParameterGroup : public QWidget {
    Q_OBJECT
public:
    // The page puts the toggle into its buttons' band and the group into its layout where it opens.
    ParameterGroup(QWidget* page, ParameterTable table, int methodCount);

    QToolButton* Toggle;  // "Параметри"
    // The group's labels, to line up with the page's label column.
    std::vector<QLabel*> Labels() const;

    // The field and label of `kind`; nullptr where no method of the page uses it.
    QLineEdit* Field(ParameterKind kind) const;
    QLabel* Label(ParameterKind kind) const;
    // The fields, in order, for the controls a run disables.
    std::vector<QWidget*> Inputs() const;

    // A field of the page's own below the parameters, with its label, tooltip and the text it shows while empty;
    // its objectName is `name` and "Edit", and its inputs saved under `formerName` (if any) are taken over.
    // `usedBy` says which methods read it (every one where it is empty): it is disabled for the others.
    QLineEdit* AddField(const char* name, const char* formerName, const QString& label, const QString& toolTip,
                        const QString& placeholder = QStringLiteral("не задано"),
                        std::function<bool(int method)> usedBy = nullptr);
    // Whether the chosen method reads `field` (one of AddField's).
    bool FieldUsed(const QLineEdit* field) const;

    // The chosen method of the list (-1: none); the fields follow it.
    void SetMethod(int method);
    // The texts of the fields the chosen method uses.
    ParameterTexts Texts() const;


signals:
    void opened(bool open);

private:
    struct Row {
        QLabel* label = nullptr;
        QLineEdit* field = nullptr;
        std::optional<MethodParameter> shown;  // the parameter the field holds now
        std::string ownLabel;                  // its name while no method reads it
    };
    // A parameter's identity for the texts kept while other methods are chosen.
    using Key = std::pair<std::string, double>;

    ParameterTable table_;
    int method_ = -1;
    std::map<ParameterKind, Row> rows_;
    std::map<Key, QString> kept_;
    page_look::Band* band_ = nullptr;
    struct Extra {
        QLabel* label;
        QLineEdit* field;
        std::function<bool(int)> usedBy;  // nullptr: every method
    };
    std::vector<Extra> extra_;
};
