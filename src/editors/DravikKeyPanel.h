#pragma once
// The rows of the key-binding page and what its key fields do: each binding's main key, and for a parameter
// its decrease and increase keys, bound by pressing the key in the field. Every change is written through
// the command table to its file and the table is read back, so that the very next key press uses it.

#include <QObject>
#include <QString>
#include <QWidget>

#include <map>

#include "editors/EditorServices.h"
#include "editors/SectionList.h"
#include "engine/TrovelKey.h"
#include "platform/Events.h"

namespace pellimor::controls {
class FlippedScrollView;
class QKTextView;
}  // namespace pellimor::controls

namespace pellimor::editors {

class DravikKeyPanel final : public QObject {
    Q_OBJECT
  public:
    // Three key fields of 140 beside the caption would not fit the list of the smallest window; the fields
    // give way, so that the longest caption shows whole.
    static constexpr int kKeyFieldWidth = 110;
    static constexpr int kCaptionWidth = 240;

    // The page's three kinds of key field.
    enum class Field { Main, Decrease, Increase };

    DravikKeyPanel(EditorServices services, controls::FlippedScrollView& list);

    // Builds every section and row from the live table, all sections open.
    void DrawAllPanels();
    void ExpandAllSections() { sections_.ExpandAll(); }
    void CollapseAllSections() { sections_.CollapseAll(); }
    // Asks, then gives every binding its built-in main key back; step keys and steps stay.
    void LoadDefaultKeys();

    SectionList& Sections() { return sections_; }
    // The field of a binding's row; none for a header, or a key kind that the row does not show.
    controls::QKTextView* KeyField(const QString& lrParam, Field field) const;

  private:
    struct RowFields {
        controls::QKTextView* main = nullptr;
        controls::QKTextView* decrease = nullptr;
        controls::QKTextView* increase = nullptr;
    };
    QWidget* MakePanel(const engine::TrovelKey& record);
    controls::QKTextView* MakeKeyField(const QString& lrParam, const QString& keyName, Field field,
                                       QWidget* row);

    void TrovelKeyLabel_OnKeyDown(controls::QKTextView* sender, platform::KeyCode key);
    void UpdateIncreaseDecreaseShortcut(controls::QKTextView* sender, platform::KeyCode key, bool increase);
    void Clear(controls::QKTextView* sender, Field field);

    // Reads the table back from its file and shows what it now holds in the rows of these bindings.
    void ReloadAndShow(std::initializer_list<QString> lrParams);
    void ShowKeysOf(const engine::TrovelKey& record);
    QString Title(const QString& keyName) const;
    QString InWords(const QString& keyName) const;  // for alerts

    EditorServices services_;
    SectionList sections_;
    std::map<QString, RowFields> fields_;  // by LrParam, for the rows of the last build
};

}  // namespace pellimor::editors
