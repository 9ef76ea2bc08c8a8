"""A small screen-reader client: finds the program on the accessibility bus,
waits for its main window, then reads every accessible object the way screen
readers do, including all properties at once (Properties.GetAll) and a call
with an argument missing. Exit 0 when the program answered everything and is
still alive; 1 when it died or stopped answering."""
import sys
import time

import dbus

ACCESSIBLE = 'org.a11y.atspi.Accessible'
PROPERTIES = 'org.freedesktop.DBus.Properties'


def fail(text):
    print('FAIL: ' + text, flush=True)
    sys.exit(1)


def main():
    window_title = sys.argv[1]
    session = dbus.SessionBus()
    address = session.get_object('org.a11y.Bus', '/org/a11y/bus').GetAddress(dbus_interface='org.a11y.Bus')
    bus = dbus.bus.BusConnection(address)
    registry = bus.get_object('org.a11y.atspi.Registry', '/org/a11y/atspi/accessible/root', introspect=False)

    def call(name, path, interface, member, *args):
        obj = bus.get_object(name, path, introspect=False)
        return obj.get_dbus_method(member, interface)(*args, timeout=10)

    def died(error):
        return error.get_dbus_name() in ('org.freedesktop.DBus.Error.NoReply',
                                         'org.freedesktop.DBus.Error.ServiceUnknown',
                                         'org.freedesktop.DBus.Error.Disconnected')

    # The program and its main window (the start window comes first).
    app = None
    deadline = time.time() + 30
    while time.time() < deadline and app is None:
        for name, path in registry.GetChildren(dbus_interface=ACCESSIBLE):
            try:
                for child_name, child_path in call(name, path, ACCESSIBLE, 'GetChildren'):
                    title = call(child_name, child_path, PROPERTIES, 'Get', ACCESSIBLE, 'Name')
                    if window_title in str(title):
                        app = (str(name), str(path))
            except dbus.DBusException as e:
                if died(e):
                    fail('the program died while it was looked up: ' + e.get_dbus_name())
        if app is None:
            time.sleep(0.3)
    if app is None:
        fail('no window titled "%s" appeared on the accessibility bus' % window_title)

    seen = set()
    pending = [app]
    while pending and len(seen) < 2000:
        name, path = pending.pop()
        if (name, path) in seen:
            continue
        seen.add((name, path))
        try:
            for interface in call(name, path, ACCESSIBLE, 'GetInterfaces'):
                try:
                    call(name, path, PROPERTIES, 'GetAll', interface)
                except dbus.DBusException as e:
                    if died(e):
                        fail('GetAll(%s) on %s killed the program' % (interface, path))
            call(name, path, PROPERTIES, 'Get', ACCESSIBLE, 'Name')
            try:
                # GetChildAtIndex without its index.
                call(name, path, ACCESSIBLE, 'GetChildAtIndex')
            except dbus.DBusException as e:
                if died(e):
                    fail('a call without its argument on %s killed the program' % path)
            pending.extend((str(n), str(p)) for n, p in call(name, path, ACCESSIBLE, 'GetChildren'))
        except dbus.DBusException as e:
            if died(e):
                fail('reading %s killed the program: %s' % (path, e.get_dbus_name()))
            raise
    # Still alive and answering.
    call(app[0], app[1], PROPERTIES, 'Get', ACCESSIBLE, 'Name')
    print('read %d accessible objects; the program is alive' % len(seen), flush=True)


if __name__ == '__main__':
    main()
