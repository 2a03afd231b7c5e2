# Precompiled headers: the Qt and standard headers that nearly every file of
# the program and its tests includes, compiled once per target instead of
# once per file. Small targets (a tool, a benchmark) compile few enough
# files that a header of their own would cost more than it saves.
set(ZORBELLE_PCH_MIN_SOURCES 6)
set(ZORBELLE_PCH_HEADERS
    <algorithm> <array> <cmath> <cstdint> <cstdio> <cstring> <functional> <map>
    <memory> <optional> <utility> <vector>
    <QObject> <QString> <QStringList> <QByteArray> <QList> <QVector> <QHash> <QSet> <QMap>
    <QPointer> <QTimer> <QFile> <QFileInfo> <QDir>
    <QPoint> <QSize> <QRect> <QRegion> <QColor> <QFont> <QImage> <QPixmap> <QPainter>
    <QEvent> <QMouseEvent> <QKeyEvent> <QWidget> <QApplication>)
set(ZORBELLE_PCH_TEST_HEADERS <QTemporaryDir> <gtest/gtest.h> <gmock/gmock.h>)

# Gives every library, module and program defined in the folder DIR that
# compiles enough C++ files its precompiled header; programs and libraries
# that link GoogleTest get its headers too.
function(zorbelle_precompile_headers dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(t ${targets})
    get_target_property(type ${t} TYPE)
    if(NOT type MATCHES "^(OBJECT_LIBRARY|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|EXECUTABLE)$")
      continue()
    endif()
    get_target_property(sources ${t} SOURCES)
    list(FILTER sources INCLUDE REGEX "\\.cpp$")
    list(LENGTH sources n)
    if(n LESS ZORBELLE_PCH_MIN_SOURCES)
      continue()
    endif()
    set(headers ${ZORBELLE_PCH_HEADERS})
    get_target_property(links ${t} LINK_LIBRARIES)
    if(links MATCHES "GTest::|ztestsupport")
      list(APPEND headers ${ZORBELLE_PCH_TEST_HEADERS})
    endif()
    target_precompile_headers(${t} PRIVATE ${headers})
  endforeach()
endfunction()
