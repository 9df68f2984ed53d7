// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "picturespage.h"

#include "cropdialog.h"
#include "form/windowstate.h"
#include "ownpicturestore.h"
#include "picturereader.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace {
// Each slot's icon is scaled to fit inside this box with its aspect ratio kept. The grid cell adds
// 28 by 56 pixels around it to make room for the wrapped name below.
constexpr QSize Thumbnail(132, 104);
// The crop view works on a copy no larger than needed to cover this: a camera's photograph is
// far larger than any slot, and the copy is what the frame cuts from.
constexpr QSize WorkingSize(2000, 2000);

// Builds one pattern per format that the installed image plugins report, such as "*.png *.jpeg".
// The first filter therefore lists what QImageReader can read. "All files" still lets any file
// through to the reader, which may then refuse it with a message.
QString nameFilter()
{
    QStringList patterns;
    for (const QByteArray &format : QImageReader::supportedImageFormats())
        patterns.append(QStringLiteral("*.") + QString::fromLatin1(format));
    return QStringLiteral("Photos (%1);;All files (*)").arg(patterns.join(QLatin1Char(' ')));
}
} // namespace

PicturesPage::PicturesPage(OwnPictureStore &store, const WindowState &state, QWidget *parent)
    : QWidget(parent), m_store(store), m_state(state), m_slots(new QListWidget(this)),
      m_choose(new QPushButton(QStringLiteral("Choose photo…"), this)),
      m_restore(new QPushButton(QStringLiteral("Restore"), this))
{
    auto *intro = new QLabel(
            QStringLiteral("Put your own photographs on the animals: choose a picture, then "
                           "“Choose photo…”. The game shows it at once. It is kept with the names "
                           "when you save the list as the Extra language (right-click the list of "
                           "animals, then “Save as Extra”), and shows again whenever the Extra "
                           "language is loaded; the other languages show the farm's own "
                           "photographs."),
            this);
    intro->setWordWrap(true);

    m_slots->setAccessibleName(QStringLiteral("Pictures"));
    m_slots->setViewMode(QListView::IconMode);
    m_slots->setIconSize(Thumbnail);
    m_slots->setGridSize(Thumbnail + QSize(28, 56));
    m_slots->setMovement(QListView::Static);
    m_slots->setResizeMode(QListView::Adjust);
    m_slots->setWordWrap(true);
    m_slots->setSelectionMode(QAbstractItemView::SingleSelection);
    // There is one empty item per animal, and row is animal minus one. currentAnimal,
    // setCurrentAnimal and showSlot all rely on that mapping. Texts and icons are filled in by
    // showAll at the end of the constructor.
    for (int animal = 1; animal <= WindowState::AnimalCount; ++animal)
        m_slots->addItem(new QListWidgetItem);
    m_slots->setCurrentRow(0);

    m_choose->setToolTip(QStringLiteral("Put a photo of your own on this picture"));
    m_restore->setToolTip(QStringLiteral("Show the farm's own photograph again"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_choose);
    buttons->addWidget(m_restore);
    buttons->addStretch(1);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addWidget(m_slots, 1);
    layout->addLayout(buttons);

    connect(m_choose, &QPushButton::clicked, this, &PicturesPage::choosePhoto);
    connect(m_restore, &QPushButton::clicked, this, &PicturesPage::restore);
    // Activating a slot opens the same file dialog as the button does.
    connect(m_slots, &QListWidget::itemActivated, this, &PicturesPage::choosePhoto);
    connect(m_slots, &QListWidget::currentRowChanged, this, &PicturesPage::showButtons);
    // An animal of 0 means every slot changed at once, so all slots are redone. Any other number
    // redoes only that slot.
    connect(&m_store, &OwnPictureStore::changed, this, [this](int animal) {
        if (animal == 0)
            showAll();
        else
            showSlot(animal);
    });
    // Names change with a rename, a language and a loaded list.
    const NameList *names = &m_state.nameList;
    connect(names, &NameList::dataChanged, this, &PicturesPage::showAll);
    connect(names, &NameList::modelReset, this, &PicturesPage::showAll);
    connect(names, &NameList::rowsInserted, this, &PicturesPage::showAll);
    connect(names, &NameList::rowsRemoved, this, &PicturesPage::showAll);
    // The first dialog opens in the Pictures location, or in the home folder when that is not an
    // existing folder. After that it opens in the folder of the last file chosen.
    m_lastFolder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (!QFileInfo(m_lastFolder).isDir())
        m_lastFolder = QDir::homePath();
    // The page is not visible yet at this point. This call only sets the names and marks the icons
    // stale for the first showEvent.
    showAll();
}

int PicturesPage::currentAnimal() const
{
    const int row = m_slots->currentRow();
    // Row -1 (nothing selected) gives 0, and row 0 gives animal 1.
    return row < 0 ? 0 : row + 1;
}

void PicturesPage::setCurrentAnimal(int animal)
{
    // An animal of 0 gives row -1, which leaves no slot current.
    m_slots->setCurrentRow(animal - 1);
}

// Pictures of the folder are decoded when first shown: while the page is hidden, it shows the
// names and waits to be seen before it asks for the pictures.
void PicturesPage::showAll()
{
    // The flag is cleared before the loop because any slot that finds the page hidden sets it
    // again. The next showEvent then redoes every slot.
    m_stale = false;
    for (int animal = 1; animal <= WindowState::AnimalCount; ++animal)
        showSlot(animal);
}

void PicturesPage::showEvent(QShowEvent *event)
{
    // By now isVisible() is true, so the slots really decode their pictures.
    QWidget::showEvent(event);
    if (m_stale)
        showAll();
}

void PicturesPage::showSlot(int animal)
{
    QListWidgetItem *item = m_slots->item(animal - 1);
    QString name = m_state.nameList.text(animal).trimmed();
    // A blank name shows as "(7)" for animal 7, so the slot always has a label and an accessible
    // text.
    if (name.isEmpty())
        name = QStringLiteral("(%1)").arg(animal);
    QString text = name;
    if (m_store.isUnsaved(animal))
        text += QStringLiteral("\n(not saved yet)");
    item->setText(text);
    item->setData(Qt::AccessibleTextRole, name);
    // The name is updated even while the page is hidden. Only the icon, tooltip and buttons wait
    // until the page is seen.
    if (!isVisible()) {
        m_stale = true;
        return;
    }
    const bool own = m_store.isReplaced(animal);
    // The photograph as it is, chosen or not: no tint of the selection over it.
    QIcon icon;
    const QPixmap pixmap = thumbnail(animal);
    icon.addPixmap(pixmap, QIcon::Normal);
    icon.addPixmap(pixmap, QIcon::Selected);
    item->setIcon(icon);
    item->setData(Qt::AccessibleDescriptionRole,
                  own ? QStringLiteral("your own photo") : QStringLiteral("the farm's photograph"));
    item->setToolTip(own ? QStringLiteral("Your own photo")
                         : QStringLiteral("The farm's photograph"));
    // Replacing or restoring a picture changes whether Restore applies, so the buttons follow
    // every slot update.
    showButtons();
}

void PicturesPage::showButtons()
{
    const int animal = currentAnimal();
    m_choose->setEnabled(animal > 0);
    m_restore->setEnabled(animal > 0 && m_store.isReplaced(animal));
}

QPixmap PicturesPage::thumbnail(int animal)
{
    // Made again only when the picture changes: a loading list refreshes the names row by row.
    const QImage own = m_store.picture(animal);
    if (!own.isNull()) {
        // The scaled copy is kept per animal, keyed by the image's cacheKey. The same image handed
        // back again reuses the pixmap, and a new picture from the store has a different key and
        // is scaled afresh.
        OwnThumbnail &kept = m_own[animal];
        if (kept.cacheKey != own.cacheKey())
            kept = {own.cacheKey(), QPixmap::fromImage(own.scaled(Thumbnail, Qt::KeepAspectRatio,
                                                                  Qt::SmoothTransformation))};
        return kept.pixmap;
    }
    // The bundled thumbnail is built once per animal from m_state.Image1(animal).photograph and
    // kept for the page's life. After a restore it is used again without rescaling.
    auto it = m_bundled.find(animal);
    if (it == m_bundled.end())
        it = m_bundled.insert(animal,
                              QPixmap::fromImage(QImage(m_state.Image1(animal).photograph)
                                                         .scaled(Thumbnail, Qt::KeepAspectRatio,
                                                                 Qt::SmoothTransformation)));
    return *it;
}

void PicturesPage::choosePhoto()
{
    // This does nothing with no slot chosen or while a crop view is open, so only one crop view
    // exists at a time.
    if (currentAnimal() == 0 || m_crop)
        return;
    auto *dialog =
            new QFileDialog(this, QStringLiteral("Choose photo"), m_lastFolder, nameFilter());
    // open() shows the dialog window-modal without blocking. The dialog deletes itself once
    // closed.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    connect(dialog, &QFileDialog::fileSelected, this, [this](const QString &path) {
        // The folder is remembered before the file is read, so even a refused file sets where the
        // next dialog starts.
        m_lastFolder = QFileInfo(path).absolutePath();
        openPhoto(path);
    });
    dialog->open();
}

void PicturesPage::openPhoto(const QString &path)
{
    // The slot is read now and captured in the crop dialog's lambda. The cropped picture goes to
    // this slot even if the selection changes while cropping.
    const int animal = currentAnimal();
    if (animal == 0 || m_crop)
        return;
    // The read is synchronous, so a wait cursor covers it. The cursor is restored before any
    // message appears.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // No format list means any format the plugins read. WorkingSize lets the reader return a
    // smaller copy, as long as it still covers 2000 by 2000.
    const PictureReader::Result read = PictureReader::readFile(path, {}, WorkingSize);
    QGuiApplication::restoreOverrideCursor();
    // A refused file leaves the store untouched; only a message is shown.
    if (!read.error.isEmpty()) {
        warn(QStringLiteral("The photo “%1” cannot be used: %2.\n\nThe picture stays as it was.")
                     .arg(QFileInfo(path).fileName(), read.error));
        return;
    }
    const QString name = m_state.nameList.text(animal).trimmed();
    auto *dialog = new CropDialog(read.image, m_store.savedSize(animal), name, this);
    // m_crop guards choosePhoto and openPhoto against a second crop view. Being a QPointer, it
    // turns null once the dialog is deleted.
    m_crop = dialog;
    // finished fires on both accept and reject, and only accept changes the store. The store's
    // changed signal then redoes the slot. deleteLater is used because this runs inside the
    // dialog's own signal.
    connect(dialog, &QDialog::finished, this, [this, animal, dialog](int result) {
        if (result == QDialog::Accepted)
            m_store.use(animal, dialog->result());
        dialog->deleteLater();
    });
    dialog->open();
}

void PicturesPage::restore()
{
    const int animal = currentAnimal();
    // A slot that still shows the bundled picture is left alone, even if this is called while the
    // button is disabled.
    if (animal > 0 && m_store.isReplaced(animal))
        m_store.restore(animal);
}

void PicturesPage::warn(const QString &text)
{
    auto *box = new QMessageBox(QMessageBox::Warning, QStringLiteral("Pictures"), text,
                                QMessageBox::Ok, this);
    box->setAttribute(Qt::WA_DeleteOnClose);
    // m_message is a QPointer, so messageBox() returns null once the box is closed and deleted.
    m_message = box;
    box->open();
}
