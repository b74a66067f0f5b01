#include "file_lists.h"

#include <QCollator>
#include <QDir>
#include <QFontMetrics>
#include <QIcon>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>
#include <filesystem>
#include <utility>
#include <vector>

#include "events.h"

namespace forms {
namespace {

namespace fs = std::filesystem;

// The role that keeps an entry's name or path as the file system spells it.
constexpr int kBytesRole = Qt::UserRole + 1;

// A name as the player reads it: bytes that are not UTF-8 (a name written
// in Latin-1) show as the replacement character.
QString shown(const std::string& bytes) { return QString::fromUtf8(bytes.data(), qsizetype(bytes.size())); }

// An entry of a folder: the name shown and the name on the disk.
struct Entry {
    QString text;
    std::string bytes;
};

std::vector<Entry> sortedNoCase(std::vector<Entry> entries) {
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(entries.begin(), entries.end(),
                     [&](const Entry& a, const Entry& b) { return collator.compare(a.text, b.text) < 0; });
    return entries;
}

// The folders or the files of `folder`, hidden ones left out, read by their
// bytes: a name that is not UTF-8 is listed too.
std::vector<Entry> entriesOf(const std::string& folder, bool folders) {
    std::vector<Entry> entries;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::string name = it->path().filename().string();
        if (name.empty() || name[0] == '.') continue;
        std::error_code e;
        if (folders ? !it->is_directory(e) : !it->is_regular_file(e)) continue;
        entries.push_back({shown(name), std::move(name)});
    }
    return sortedNoCase(std::move(entries));
}

// A folder's path by its bytes, made absolute, without "." and "..", without
// a trailing separator but the root's; empty when it is not a folder.
std::string cleanFolder(const std::string& path) {
    if (path.empty()) return {};
    std::error_code error;
    std::string clean = fs::absolute(fs::path(path), error).lexically_normal().string();
    while (clean.size() > 1 && clean.back() == '/') clean.pop_back();
    if (error || !fs::is_directory(clean, error) || error) return {};
    return clean;
}

}  // namespace

// --- DriveList -------------------------------------------------------------------

DriveList::DriveList(QWidget* parent) : QComboBox(parent) {
    addItem("/");
    addItem(QDir::homePath());
    connect(this, &QComboBox::currentIndexChanged, this, [this](int) {
        if (change) change();
    });
}

std::string DriveList::drive() const { return currentText().toStdString(); }

void DriveList::setDrive(const std::string& drive) {
    const QString d = QString::fromStdString(drive);
    int index = findText(d);
    if (index < 0) {
        const QSignalBlocker quiet(this);
        addItem(d);
        index = count() - 1;
    }
    setCurrentIndex(index);
}

// --- FolderList ------------------------------------------------------------------

FolderList::FolderList(QWidget* parent) : ChoiceList(parent) {
    connect(this, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* entry) { setPath(entry->data(kBytesRole).toByteArray().toStdString()); });
}

bool FolderList::setPath(const std::string& path) {
    const std::string folder = cleanFolder(path);
    if (folder.empty()) return false;
    if (folder == path_) return true;
    path_ = folder;
    fill();
    if (change) change();
    return true;
}

void FolderList::fill() {
    const QSignalBlocker quiet(this);
    clear();
    const QIcon opened = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon);
    auto add = [this](const std::string& name, const std::string& full, int level, const QIcon& icon) {
        auto* entry = new QListWidgetItem(icon, QString(2 * level, ' ') + shown(name), this);
        entry->setData(kBytesRole, QByteArray::fromStdString(full));
        entry->setToolTip(shown(full));
    };
    // The way down from the root: "/", then one entry per folder.
    add("/", "/", 0, opened);
    std::string full;
    int level = 0;
    for (const fs::path& part : fs::path(path_).relative_path()) {
        full += "/" + part.string();
        add(part.string(), full, ++level, opened);
    }
    open_ = count() - 1;
    for (const Entry& sub : entriesOf(path_, true))
        add(sub.bytes, (fs::path(path_) / sub.bytes).string(), level + 1, closed);
    setCurrentRow(open_);
    showOpenFolder();
}

void FolderList::updateGeometries() {
    QListWidget::updateGeometries();
    showOpenFolder();
}

// The open folder's row whole, and of its name as much as fits, never
// without its start: a deep folder's name lies far to the right.
void FolderList::showOpenFolder() {
    QListWidgetItem* entry = item(open_);
    // Scrolling may lay the list out, which comes back here.
    if (!entry || showing_) return;
    const QScopedValueRollback<bool> showing(showing_, true);
    // A scroll bar that the scrolling brought narrows the view before the
    // list has measured its scrolling range for it: measured again, the row
    // is scrolled to once more.
    for (int pass = 0; pass < 3; ++pass) {
        scrollToOpenFolder(entry);
        const QRect row = visualItemRect(entry);
        if (row.top() >= 0 && row.bottom() < viewport()->height()) return;
        QListWidget::updateGeometries();
    }
}

void FolderList::scrollToOpenFolder(QListWidgetItem* entry) {
    scrollToItem(entry, QAbstractItemView::EnsureVisible);
    QScrollBar& bar = *horizontalScrollBar();
    const QString text = entry->text();
    qsizetype indent = 0;
    while (indent < text.size() && text[indent] == ' ') ++indent;
    const QFontMetrics metrics(font());
    const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    const int nameStart = visualItemRect(entry).left() + bar.value() + iconSize().width() + 2 * margin +
                          metrics.horizontalAdvance(text.left(indent));
    const int nameEnd = nameStart + metrics.horizontalAdvance(text.mid(indent));
    const int value = std::min(std::max(0, nameEnd - viewport()->width() + margin), std::max(0, nameStart - margin));
    bar.setValue(std::min(value, bar.maximum()));
}

std::string FolderList::list(int index) const {
    const QListWidgetItem* entry = item(index);
    return entry ? entry->data(kBytesRole).toByteArray().toStdString() : std::string();
}

// --- FileList --------------------------------------------------------------------

FileList::FileList(QWidget* parent) : ChoiceList(parent) { connectListClicks(*this, click, dblClick); }

bool FileList::setPath(const std::string& path) {
    const std::string folder = cleanFolder(path);
    if (folder.empty()) return false;
    path_ = folder;
    refreshList();
    return true;
}

void FileList::setPattern(const std::string& pattern) {
    pattern_ = pattern;
    refreshList();
}

void FileList::refreshList() {
    const QSignalBlocker quiet(this);
    clear();
    passedOver_.clear();
    if (path_.empty()) return;
    const QStringList filters = QString::fromStdString(pattern_).split(';', Qt::SkipEmptyParts);
    for (const Entry& file : entriesOf(path_, false)) {
        if (!QDir::match(filters, file.text)) continue;
        auto* entry = new QListWidgetItem(file.text, this);
        entry->setData(kBytesRole, QByteArray::fromStdString(file.bytes));
    }
}

std::string FileList::list(int index) const {
    const QListWidgetItem* entry = item(index);
    return entry ? entry->data(kBytesRole).toByteArray().toStdString() : std::string();
}

void FileList::setListIndex(int index) {
    if (index >= -1 && index < count()) setCurrentRow(index);
}

void FileList::selectQuietly(int index) {
    const QSignalBlocker quiet(this);
    setCurrentRow(index);
    if (index < 0) clearSelection();
}

void FileList::setListIndexQuietly(int index) {
    if (index < -1 || index >= count()) return;
    selectQuietly(index);
    if (pressing_ > 0) afterPress_ = index;
}

void FileList::mousePressEvent(QMouseEvent* event) {
    if (pressing_ == 0) afterPress_.reset();
    ++pressing_;
    ChoiceList::mousePressEvent(event);
    --pressing_;
    if (pressing_ == 0 && afterPress_) selectQuietly(*afterPress_);
}

void FileList::keyPressEvent(QKeyEvent* event) {
    if (pressing_ == 0) afterPress_.reset();
    ++pressing_;
    QListWidget::keyPressEvent(event);
    --pressing_;
    if (pressing_ == 0 && afterPress_) selectQuietly(*std::exchange(afterPress_, std::nullopt));
}

// The release of that press may select the pressed entry too.
void FileList::mouseReleaseEvent(QMouseEvent* event) {
    ChoiceList::mouseReleaseEvent(event);
    if (afterPress_) selectQuietly(*std::exchange(afterPress_, std::nullopt));
}

void FileList::focusInEvent(QFocusEvent* event) {
    if (currentRow() >= 0) {
        QListWidget::focusInEvent(event);
        return;
    }
    {
        const QSignalBlocker quiet(this);
        QListWidget::focusInEvent(event);
    }
    if (currentRow() >= 0) selectQuietly(-1);
}

std::string FileList::fileName() const { return list(currentRow()); }

void FileList::passOverByKeys(const std::string& name) { passedOver_.insert(name); }

QModelIndex FileList::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    const QModelIndex next = QListWidget::moveCursor(action, modifiers);
    const int from = currentRow(), to = next.row();
    auto passed = [this](int row) { return passedOver_.contains(list(row)); };
    if (!next.isValid() || to == from || !passed(to)) return next;
    // On in the key's direction; at the end of the list, back towards the
    // entry it started from; nowhere else to go, it stays.
    const int step = to > from ? 1 : -1;
    for (int row = to + step; row >= 0 && row < count(); row += step)
        if (!passed(row)) return model()->index(row, 0);
    for (int row = to - step; row != from && row >= 0 && row < count(); row -= step)
        if (!passed(row)) return model()->index(row, 0);
    return currentIndex();
}

}  // namespace forms
