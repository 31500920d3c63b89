pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Shapes
import Nimbrel

// An egg with its stamped code, each part explained by a numbered callout
// drawn in one after another when the drawing first shows. It keeps to a
// 600 × 420 design and shrinks to fit, never grows.
Item {
    id: illustration

    // True from the moment the drawing first shows; never back.
    property bool shown: false
    readonly property real drawingScale: Math.min(width / 600, 1)
    readonly property real calloutTop: 300

    objectName: "eggIllustration"
    implicitWidth: 600
    implicitHeight: width * 0.7
    Accessible.role: Accessible.Graphic
    Accessible.name: NamingExamples.eggLabel
    // With reduce motion the whole drawing fades in, already complete.
    opacity: !Motion.reduceMotion || shown ? 1 : 0
    Behavior on opacity {
        enabled: Motion.reduceMotion
        NumberAnimation { duration: Motion.eggFade; easing.type: Easing.OutQuad }
    }
    Component.onCompleted: shown = true

    Item {
        id: canvas
        x: (illustration.width - 600 * illustration.drawingScale) / 2
        width: 600
        height: 420
        scale: illustration.drawingScale
        transformOrigin: Item.TopLeft

        // The egg's shadow, its shell and outline, and the light on it.
        Shape {
            anchors.fill: parent
            EggShape {
                x0: 205; y0: 14; w: 190; h: 238
                fillColor: NimbrelPalette.withOpacity(NimbrelPalette.ink, 0.06)
                strokeColor: NimbrelPalette.clear
            }
            EggShape {
                x0: 205; y0: 6; w: 190; h: 238
                strokeColor: NimbrelPalette.withOpacity(NimbrelPalette.ink, 0.18)
                strokeWidth: 1.2
                fillGradient: LinearGradient {
                    x1: 205; y1: 6; x2: 395; y2: 244
                    GradientStop { position: 0; color: NimbrelPalette.eggShell }
                    GradientStop { position: 1; color: NimbrelPalette.eggShade }
                }
            }
        }
        Shape {
            x: 205 + 42
            y: 6 + 46
            width: 34
            height: 52
            rotation: -24
            Accessible.ignored: true
            EggShape {
                x0: 0; y0: 0; w: 34; h: 52
                fillColor: NimbrelPalette.withOpacity(NimbrelPalette.white, 0.55)
                strokeColor: NimbrelPalette.clear
            }
        }
        Text {
            objectName: "eggStamp"
            x: 300 - 0.3 * 19 * NamingExamples.stamp.length
            y: 152
            text: NamingExamples.stamp
            font: NimbrelFont.mono(19, Font.Bold)
            color: NimbrelPalette.withOpacity(NimbrelPalette.stamp, 0.9)
            Accessible.ignored: true
        }

        Repeater {
            model: NamingExamples.eggParts

            delegate: Item {
                id: part

                required property var modelData
                required property int index
                readonly property int delay: Motion.eggStart + Motion.eggStep * index
                readonly property real reveal: illustration.shown ? 1 : 0
                property real bracket: reveal
                property real leader: reveal
                property real callout: reveal

                anchors.fill: parent
                Behavior on bracket {
                    enabled: !Motion.reduceMotion
                    SequentialAnimation {
                        PauseAnimation { duration: part.delay }
                        NumberAnimation { duration: Motion.eggBracket; easing.type: Easing.OutQuad }
                    }
                }
                Behavior on leader {
                    enabled: !Motion.reduceMotion
                    SequentialAnimation {
                        PauseAnimation { duration: part.delay + Motion.eggLeaderDelay }
                        NumberAnimation { duration: Motion.eggLeader; easing.type: Easing.OutQuad }
                    }
                }
                Behavior on callout {
                    enabled: !Motion.reduceMotion
                    SequentialAnimation {
                        PauseAnimation { duration: part.delay + Motion.eggCalloutDelay }
                        NumberAnimation { duration: Motion.eggCallout; easing.type: Easing.OutQuad }
                    }
                }

                Rectangle {
                    objectName: "eggBracket"
                    x: part.modelData.start - 1
                    y: 177
                    width: (part.modelData.end - part.modelData.start) * part.bracket + 2
                    height: 2
                    radius: 1
                    visible: part.bracket > 0
                    color: NimbrelPalette.greenText
                }
                // The leader draws downwards from the bracket to its callout.
                Item {
                    y: 180
                    width: 600
                    height: (illustration.calloutTop - 6 - 180 + 2) * part.leader
                    clip: true
                    Shape {
                        y: -180
                        width: 600
                        height: 420
                                    ShapePath {
                            strokeColor: NimbrelPalette.withOpacity(NimbrelPalette.greenText, 0.7)
                            strokeWidth: 1.4
                            strokeStyle: ShapePath.DashLine
                            dashPattern: [1 / 1.4, 4 / 1.4]
                            capStyle: ShapePath.RoundCap
                            fillColor: NimbrelPalette.clear
                            startX: part.modelData.middle
                            startY: 182
                            PathCubic {
                                x: part.modelData.column; y: illustration.calloutTop - 6
                                control1X: part.modelData.middle; control1Y: 242
                                control2X: part.modelData.column; control2Y: illustration.calloutTop - 66
                            }
                        }
                    }
                }
                Column {
                    objectName: "eggCallout"
                    x: part.modelData.column - 90
                    y: illustration.calloutTop + (Motion.reduceMotion ? 0 : 6 * (1 - part.callout))
                    width: 180
                    spacing: 6
                    opacity: part.callout

                    Rectangle {
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: code.implicitWidth + 16
                        height: code.implicitHeight + 4
                        radius: height / 2
                        color: NimbrelPalette.card
                        border.width: 1
                        border.color: NimbrelPalette.line
                        Text {
                            id: code
                            anchors.centerIn: parent
                            text: part.modelData.code
                            font: NimbrelFont.mono(15, Font.Bold)
                            color: NimbrelPalette.stamp
                            Accessible.ignored: true
                        }
                    }
                    Text {
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        text: part.modelData.title
                        wrapMode: Text.Wrap
                        font: NimbrelFont.system(13, Font.DemiBold)
                        color: NimbrelPalette.ink
                        Accessible.ignored: true
                    }
                    Text {
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        text: part.modelData.detail
                        wrapMode: Text.Wrap
                        font: NimbrelFont.system(12)
                        color: NimbrelPalette.secondaryInk
                        Accessible.ignored: true
                    }
                }
            }
        }
    }
}
