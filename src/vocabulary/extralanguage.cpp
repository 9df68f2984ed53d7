// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "extralanguage.h"

#include "extrafile.h"
#include "form/form1.h"
#include "form/seams.h"
#include "ownpictures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <optional>

namespace {
QString fileName()
{
    return QString::fromLatin1(ExtraFile::FileName);
}

// The whole file, or nothing when it cannot be read or is too large to be a list.
std::optional<QByteArray> readExtraFile()
{
    // Only a plain file: opening a pipe of that name would wait for a writer for ever.
    if (!QFileInfo(fileName()).isFile())
        return std::nullopt;
    QFile file(fileName());
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    if (file.size() > ExtraFile::MaxFileSize)
        return std::nullopt;
    // Devices and growing files report no honest size: never read past the limit.
    const QByteArray bytes = file.read(ExtraFile::MaxFileSize + 1);
    if (file.error() != QFileDevice::NoError || bytes.size() > ExtraFile::MaxFileSize)
        return std::nullopt;
    return bytes;
}
} // namespace

QString ExtraLanguage::loadFailureMessage()
{
    return QStringLiteral("File not found on current path :\r\r")
           + QDir::toNativeSeparators(QDir::currentPath())
           + QStringLiteral("\r\rCustomize the animal list and save the list (click on the list "
                            "with the RIGHT MOUSE BUTTON)");
}

void ExtraLanguage::SaveExtra()
{
    WindowState &s = m_form.state();
    const NameList &list = s.nameList;
    if (list.checkedCount() < 2) {
        m_form.dialogs().messageBox(QStringLiteral("You must select at least two items!"),
                                    QStringLiteral("ATTENTION"));
        return;
    }
    QList<ExtraFile::Row> rows;
    const int n = list.count();
    for (int k = 1; k <= n - 1; ++k)
        rows.append(ExtraFile::Row {list.isChecked(k), list.text(k)});

    removeSaveLeftovers();
    // Written aside and renamed over the old file, so a failed save never loses it. A folder
    // that takes no new file may still hold a list the player may write: that one is written
    // in place rather than refused.
    QSaveFile file(fileName());
    file.setDirectWriteFallback(true);
    const QByteArray bytes = ExtraFile::serialize(rows);
    // flush() before commit(): commit() alone misses a write that fails on a full disk and
    // puts the cut-off file in place of the old one (Qt 6.4, QTBUG-75077).
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush()
        && file.commit()) {
        // The pictures go with the names.
        if (OwnPictures *pictures = m_form.ownPictures()) {
            const QString failed = pictures->saveFolder();
            if (!failed.isEmpty())
                m_form.dialogs().messageBox(failed, QStringLiteral("Save as Extra"));
        }
        return;
    }
    m_form.dialogs().messageBox(
            QStringLiteral("The list could not be saved as\r\r")
                    + QDir::toNativeSeparators(QDir::current().absoluteFilePath(fileName()))
                    + QStringLiteral("\r\r") + file.errorString(),
            QStringLiteral("Save as Extra"));
}

void ExtraLanguage::removeSaveLeftovers()
{
    // Symbolic links and folders are never a save's own.
    const QFileInfoList candidates = QDir::current().entryInfoList(
            {fileName() + QStringLiteral(".??????")}, QDir::Files | QDir::NoSymLinks);
    for (const QFileInfo &candidate : candidates) {
        if (ExtraFile::isSaveLeftover(candidate.fileName()))
            QFile::remove(candidate.fileName());
    }
}

void ExtraLanguage::LoadExtra()
{
    // Read and parse everything first, so a failure changes nothing.
    const std::optional<QByteArray> bytes = readExtraFile();
    if (!bytes) {
        m_form.dialogs().messageBox(loadFailureMessage(), QStringLiteral("Extra language"));
        return;
    }
    const QList<ExtraFile::Row> rows = ExtraFile::parse(*bytes);

    WindowState &s = m_form.state();
    NameList &list = s.nameList;
    list.clear();
    list.append(QString());
    s.AnimalNames[0].clear();
    for (const ExtraFile::Row &row : rows) {
        list.append(row.name);
        const int i = list.count() - 1;
        list.setChecked(i, row.checked);
        // Names past the twentieth stay in the list but have no animal.
        if (i <= WindowState::AnimalCount)
            s.AnimalNames[std::size_t(i)] = row.name;
    }
    m_form.languages.markLanguage(QStringLiteral("Extra"), MenuId::LoadExtra);
    if (OwnPictures *pictures = m_form.ownPictures()) {
        const QStringList problems = pictures->loadFolder();
        if (!problems.isEmpty())
            m_form.dialogs().messageBox(OwnPictureFiles::loadProblemsMessage(problems),
                                        QStringLiteral("Extra language"));
    }
}
