// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "plugins.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPluginLoader>
#include <QStringList>

namespace {
// Beside the program first (a build tree, or a copy carried anywhere), then where it is
// installed.
QStringList folders()
{
    QStringList dirs;
    const QByteArray override = qgetenv("BARNYVALE_PLUGIN_DIR");
    if (!override.isEmpty())
        dirs.append(QString::fromLocal8Bit(override));
    dirs.append(QCoreApplication::applicationDirPath() + QStringLiteral("/plugins"));
    dirs.append(QStringLiteral(BARNYVALE_INSTALLED_PLUGIN_DIR));
    // Installed under another prefix than the build was configured with, as a package is.
    dirs.append(QDir::cleanPath(QCoreApplication::applicationDirPath() + QLatin1Char('/')
                                + QStringLiteral(BARNYVALE_PLUGIN_DIR_FROM_PROGRAM)));
    return dirs;
}

QString fileFor(const QString &name)
{
    for (const QString &dir : folders()) {
        const QString path = dir + QLatin1Char('/') + name + QStringLiteral(".so");
        if (QFileInfo(path).isFile())
            return path;
    }
    return QString();
}
} // namespace

QObject *Plugins::load(const QString &name)
{
    const QString path = fileFor(name);
    if (path.isEmpty())
        return nullptr;
    QPluginLoader loader(path);
    return loader.instance();
}

QString Plugins::whyNotLoaded(const QString &name)
{
    const QString path = fileFor(name);
    if (path.isEmpty())
        return QStringLiteral("was not found (%1)").arg(folders().join(QLatin1Char(':')));
    // Found, but a library it needs may be missing.
    QPluginLoader loader(path);
    if (loader.load())
        return QString();
    return QStringLiteral("could not be loaded (%1)").arg(loader.errorString());
}
