// Drive, folder and file lists for choosing a file. A "drive" is a root the
// player may browse from: "/" and the home folder.
#pragma once

#include <QComboBox>
#include <functional>
#include <optional>
#include <set>
#include <string>

#include "choice_list.h"

namespace forms {

class DriveList : public QComboBox {
public:
    explicit DriveList(QWidget* parent = nullptr);
    std::string drive() const;
    // Selects a drive (added when new); runs `change` when it differs.
    void setDrive(const std::string& drive);
    std::function<void()> change;
};

// The open folder `path` as a folder list shows it: "/" and each folder on
// the way down to it, one level further in each, the open one highlighted,
// then its subfolders one level further in, in case-insensitive order. A
// double click opens the folder of the entry. Paths are the file system's
// bytes: a name that is not UTF-8 is shown with the replacement character
// and opened by its own bytes.
class FolderList : public ChoiceList {
public:
    explicit FolderList(QWidget* parent = nullptr);
    std::string path() const { return path_; }
    // Runs `change` when the path changes; false (error 76, path not found)
    // and nothing changed when the folder does not exist.
    bool setPath(const std::string& path);
    std::string list(int index) const;       // full path of an entry
    int listIndex() const { return open_; }  // the open folder's entry
    std::function<void()> change;

protected:
    // The open folder is brought into view once the list knows its scroll
    // bars, after each layout: scrolled to before, it may end up under the
    // horizontal bar that the layout adds, or off the view.
    void updateGeometries() override;

private:
    void fill();
    void showOpenFolder();
    void scrollToOpenFolder(QListWidgetItem* entry);
    std::string path_;
    int open_ = -1;
    bool showing_ = false;
};

// The files of `path` that match `pattern` ("*.bmp;*.jpg", without regard
// to case), sorted without regard to case. A name is shown as text (the
// replacement character for bytes that are not UTF-8); list() and
// fileName() give it as the file system's bytes.
class FileList : public ChoiceList {
public:
    explicit FileList(QWidget* parent = nullptr);
    std::string path() const { return path_; }
    bool setPath(const std::string& path);  // false: not a folder
    std::string pattern() const { return pattern_; }
    void setPattern(const std::string& pattern);
    void refreshList();  // reads the folder again
    int listCount() const { return count(); }
    std::string list(int index) const;
    int listIndex() const { return currentRow(); }
    void setListIndex(int index);
    // Selects without a click. Inside the click of a press or a key (a
    // refused file put back to the one chosen) it also holds once the list
    // has finished handling that press or key, which would otherwise mark
    // the entry pressed or reached.
    void setListIndexQuietly(int index);
    std::string fileName() const;  // selected name, "" when none
    // A file the window refused: the arrow and page keys pass over it from
    // now on, so that they never land on it again (a click still can),
    // until the folder is read again.
    void passOverByKeys(const std::string& name);
    std::function<void()> click, dblClick;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // A list without a selected entry keeps none when it gets the keyboard
    // back (after a message box): an entry made current there would be
    // chosen by its click, a file the player never picked.
    void focusInEvent(QFocusEvent* event) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;

private:
    void selectQuietly(int index);
    std::string path_;
    int pressing_ = 0;
    std::optional<int> afterPress_;
    std::string pattern_ = "*.*";
    std::set<std::string> passedOver_;
};

}  // namespace forms
