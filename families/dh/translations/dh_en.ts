<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>CDHDlg</name>
    <message>
        <location filename="../CDHDlg.cpp" line="+35"/>
        <location filename="../DhFamily.cpp" line="+30"/>
        <source>设备名称</source>
        <translation>Device name</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../DhFamily.cpp" line="+1"/>
        <source>IP地址</source>
        <translation>IP address</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../DhFamily.cpp" line="+2"/>
        <source>HTTP端口</source>
        <translation>HTTP port</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../DhFamily.cpp" line="+2"/>
        <source>MAC地址</source>
        <translation>MAC address</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../DhFamily.cpp" line="+1"/>
        <source>网关</source>
        <translation>Gateway</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../DhFamily.cpp" line="+2"/>
        <source>子网掩码</source>
        <translation>Subnet mask</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>参数配置</source>
        <translation>Setup</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>搜索</source>
        <translation>Search</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>设备总数:</source>
        <translation>Device count: </translation>
    </message>
    <message>
        <location line="+104"/>
        <source>设备总数：</source>
        <translation>Device count: </translation>
    </message>
    <message>
        <location line="-103"/>
        <source>请选择需要配置的设备</source>
        <translation>Select the device to configure</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
</context>
<context>
    <name>CPasswordsDlg</name>
    <message>
        <location filename="../DhFamily.cpp" line="+6"/>
        <location filename="../DhRegistration.cpp" line="+46"/>
        <source>大华设备用户名：</source>
        <translation>DH device user name:</translation>
    </message>
    <message>
        <location line="+2"/>
        <location filename="../DhRegistration.cpp" line="+2"/>
        <source>大华设备密码：</source>
        <translation>DH device password:</translation>
    </message>
</context>
<context>
    <name>CSetDh</name>
    <message>
        <location filename="../CSetDh.cpp" line="+48"/>
        <source>设备名称</source>
        <translation>Device name</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>mac地址</source>
        <translation>MAC address</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>http端口号</source>
        <translation>HTTP port</translation>
    </message>
    <message>
        <location line="+0"/>
        <location line="+42"/>
        <source>IP地址</source>
        <translation>IP address</translation>
    </message>
    <message>
        <location line="-31"/>
        <source>大华设备</source>
        <translation>DH devices</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>旧的</source>
        <translation>Current</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>新的</source>
        <translation>New</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location line="+63"/>
        <source>IP地址已修改！</source>
        <translation>IP address changed!</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
</context>
<context>
    <name>PageTable</name>
    <message>
        <location filename="../DhFamily.cpp" line="-20"/>
        <location filename="../DhRegistration.cpp" line="-7"/>
        <source>大华设备</source>
        <translation>DH devices</translation>
    </message>
</context>
</TS>
