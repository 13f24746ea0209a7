#pragma once

// Finds a control of a window by its objectName, as a user's test reaches it: the one object of
// that name below root (root itself included) that is of type T. Where a name is used in more
// than one place (a form's "btnBrowse" beside the Map page's), a path of names separated by '/'
// finds each below the one before it. A control that is missing, named twice or of another type
// fails the test with a message that says so, and the test program stops there (the caller
// cannot go on without the control). Header only.
//
//   Control<QTabWidget>(window, "pcMain")->setCurrentWidget(Control<QWidget>(window, "tsScript"));
//   QTest::keyClick(Control<TScriptEditor>(window, "SynEdit"), Qt::Key_End);
//   Control<QLineEdit>(window, "tsGUI/edtMapFile")->setText(path);

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QTest>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <source_location>

namespace ulv::test {

namespace detail {
// Records the failure in the test log and stops the test program.
[[noreturn]] inline void ControlFailure(const QByteArray& message,
                                        const std::source_location& where) {
    if (QTest::currentTestFunction())
        QTest::qFail(message.constData(), where.file_name(), static_cast<int>(where.line()));
    std::fprintf(stderr, "Control lookup failed: %s\n", message.constData());
    std::abort();
}
} // namespace detail

template <class T>
T* Control(const QWidget& root, const QString& objectName,
           const std::source_location& where = std::source_location::current()) {
    const qsizetype slash = objectName.lastIndexOf(u'/');
    if (slash >= 0)
        return Control<T>(*Control<QWidget>(root, objectName.left(slash), where),
                          objectName.mid(slash + 1), where);
    QList<QObject*> named = root.findChildren<QObject*>(objectName);
    if (root.objectName() == objectName)
        named.prepend(const_cast<QWidget*>(&root));
    const QByteArray control =
        "control \"" + objectName.toUtf8() + "\" below \"" + root.objectName().toUtf8() + "\"";
    if (named.isEmpty())
        detail::ControlFailure(control + " not found", where);
    T* found = nullptr;
    int ofType = 0;
    for (QObject* object : named) {
        if (T* typed = qobject_cast<T*>(object)) {
            found = typed;
            ++ofType;
        }
    }
    if (ofType == 0)
        detail::ControlFailure(control + " is a " + named.front()->metaObject()->className() +
                                   ", not a " + T::staticMetaObject.className(),
                               where);
    if (ofType > 1)
        detail::ControlFailure(control + " is there " + QByteArray::number(ofType) + " times",
                               where);
    return found;
}

template <class T>
T* Control(const QWidget& root, const char* objectName,
           const std::source_location& where = std::source_location::current()) {
    return Control<T>(root, QString::fromUtf8(objectName), where);
}

} // namespace ulv::test
