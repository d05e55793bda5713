#pragma once

#include <QEvent>
#include <QObject>

namespace velmor::test {

// Counts the events of one type a widget receives, from when it is installed.
class EventCount : public QObject {
public:
    explicit EventCount(QEvent::Type type) : type_(type) {}
    int count = 0;
    bool eventFilter(QObject*, QEvent* e) override
    {
        count += e->type() == type_;
        return false;
    }

private:
    QEvent::Type type_;
};

} // namespace velmor::test
