// Headers nearly every source of the library and the tests includes: Qt's modules, QCoro's tasks
// and the standard containers. The build parses them once per target (a precompiled header)
// instead of once per source. Sources still include what they use; nothing may rely on this file.
#pragma once

#include <QtCore>
#include <QtGui>
#include <QtNetwork>
#include <QtQml>
#include <QtQuick>

#include <QCoro/QCoroTask>
#include <QCoro/QCoroNetworkReply>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <vector>
