import QtQuick
import QtQuick.Window

Window {
    width: 1080
    height: 720
    minimumWidth: 980
    minimumHeight: 620
    visible: true
    title: "Nimbrel"
}
