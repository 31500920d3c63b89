pragma Singleton
import QtQuick
import Nimbrel

// Every duration and curve the screens animate with, and the reduce-motion
// replacements. Springs are given by response and damping fraction; they are
// drawn as a timing curve that settles like a well-damped spring.
QtObject {
    readonly property bool reduceMotion: App.reduceMotion

    // The onboarding's glide into place.
    readonly property var settleCurve: [0.16, 1, 0.3, 1, 1, 1]
    readonly property int settleDuration: 700

    readonly property var springCurve: [0.25, 0.85, 0.3, 1, 1, 1]
    function springDuration(response) {
        return Math.round(response * 1300)
    }
    // The standard screen change (spring 0.42 / 0.86), or 0.15 s ease-out with reduce motion.
    readonly property int screenChange: reduceMotion ? quick : springDuration(0.42)
    readonly property var screenChangeCurve: reduceMotion ? easeOutCurve : springCurve
    readonly property int screenOffset: reduceMotion ? 0 : 24

    readonly property var easeOutCurve: [0, 0, 0.58, 1, 1, 1]
    readonly property var easeInCurve: [0.42, 0, 1, 1, 1, 1]
    readonly property var easeInOutCurve: [0.42, 0, 0.58, 1, 1, 1]
    readonly property int quick: 150
    readonly property int press: 90
    readonly property int hover: 120
    readonly property int dots: 200

    // The egg stamp's callouts: each part starts a step after the one before.
    readonly property int eggStart: 150
    readonly property int eggStep: 120
    readonly property int eggBracket: 180
    readonly property int eggLeaderDelay: 50
    readonly property int eggLeader: 280
    readonly property int eggCalloutDelay: 200
    readonly property int eggCallout: 250
    readonly property int eggFade: 300

    // Counters and meters.
    readonly property var countCurve: [0.2, 0.8, 0.2, 1, 1, 1]
    readonly property int countDuration: 900

    // Staggered entrances.
    readonly property int revealStep: 60
    readonly property int revealDuration: springDuration(0.5)
    readonly property int revealOffset: reduceMotion ? 0 : 12

    // The check mark's draw and the burst of its ring.
    readonly property int checkDraw: 450
    readonly property int checkBurst: 600

    // The background glow's slow drift, one way.
    readonly property int glowDrift: 12000
}
