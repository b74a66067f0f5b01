#include "file_lists.h"

#include <QCollator>
#include <QDir>
#include <QIcon>
#include <QStyle>
#include <algorithm>
#include <utility>

#include "events.h"

namespace forms {
namespace {

QStringList sortedNoCase(QStringList names) {
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(names.begin(), names.end(),
                     [&](const QString& a, const QString& b) { return collator.compare(a, b) < 0; });
    return names;
}

QString cleanFolder(const std::string& path) { return QDir::cleanPath(QString::fromStdString(path)); }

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

FolderList::FolderList(QWidget* parent) : QListWidget(parent) {
    connect(this, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* entry) { setPath(entry->data(Qt::UserRole).toString().toStdString()); });
}

bool FolderList::setPath(const std::string& path) {
    const QString folder = cleanFolder(path);
    if (folder.isEmpty() || !QDir(folder).exists()) return false;
    if (folder.toStdString() == path_) return true;
    path_ = folder.toStdString();
    fill();
    if (change) change();
    return true;
}

void FolderList::fill() {
    const QSignalBlocker quiet(this);
    clear();
    const QDir dir(QString::fromStdString(path_));
    const QIcon opened = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon);
    auto add = [this](const QString& label, const QString& full, int level, const QIcon& icon) {
        auto* entry = new QListWidgetItem(icon, QString(2 * level, ' ') + label, this);
        entry->setData(Qt::UserRole, full);
        entry->setToolTip(full);
    };
    // The way down from the root: "/", then one entry per folder.
    const QStringList parts = dir.absolutePath().split('/', Qt::SkipEmptyParts);
    add("/", "/", 0, opened);
    QString full;
    for (int level = 0; level < parts.size(); ++level) {
        full += "/" + parts[level];
        add(parts[level], full, level + 1, opened);
    }
    open_ = count() - 1;
    for (const QString& name : sortedNoCase(dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot)))
        add(name, dir.absoluteFilePath(name), int(parts.size()) + 1, closed);
    setCurrentRow(open_);
    if (QListWidgetItem* entry = item(open_)) scrollToItem(entry);
}

std::string FolderList::list(int index) const {
    const QListWidgetItem* entry = item(index);
    return entry ? entry->data(Qt::UserRole).toString().toStdString() : std::string();
}

// --- FileList --------------------------------------------------------------------

FileList::FileList(QWidget* parent) : QListWidget(parent) { connectListClicks(*this, click, dblClick); }

bool FileList::setPath(const std::string& path) {
    const QString folder = cleanFolder(path);
    if (folder.isEmpty() || !QDir(folder).exists()) return false;
    path_ = folder.toStdString();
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
    if (path_.empty()) return;
    QDir dir(QString::fromStdString(path_));
    dir.setNameFilters(QString::fromStdString(pattern_).split(';', Qt::SkipEmptyParts));
    dir.setFilter(QDir::Files);
    addItems(sortedNoCase(dir.entryList()));
}

std::string FileList::list(int index) const {
    const QListWidgetItem* entry = item(index);
    return entry ? entry->text().toStdString() : std::string();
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
    QListWidget::mousePressEvent(event);
    --pressing_;
    if (pressing_ == 0 && afterPress_) selectQuietly(*afterPress_);
}

// The release of that press may select the pressed entry too.
void FileList::mouseReleaseEvent(QMouseEvent* event) {
    QListWidget::mouseReleaseEvent(event);
    if (afterPress_) selectQuietly(*std::exchange(afterPress_, std::nullopt));
}

std::string FileList::fileName() const { return list(currentRow()); }

}  // namespace forms
