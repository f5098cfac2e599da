#pragma once

#include <QString>

#include <exception>
#include <functional>

class QWidget;

namespace lookup {

enum class MessageKind { Error, Information };

// Shows a message of a lookup dialog to the user: the standard error box or an
// information box with an OK button. Tests replace the boxes with their own reporter;
// an empty reporter brings the boxes back.
using MessageReporter = std::function<void(QWidget *parent, MessageKind kind, const QString &text)>;
void setMessageReporter(MessageReporter reporter);
void reportMessage(QWidget *parent, MessageKind kind, const QString &text);
// The standard error box for an error during a search or a sort: the database's own
// text when the database raised it.
void reportError(QWidget *parent, const std::exception &error);

} // namespace lookup
