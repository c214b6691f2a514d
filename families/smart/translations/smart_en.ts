<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>CFuhoDlg</name>
    <message>
        <location filename="../CFuhoDlg.cpp" line="+41"/>
        <location filename="../FuhoFamily.cpp" line="+27"/>
        <source>设备名称</source>
        <translation>Device name</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../FuhoFamily.cpp" line="+1"/>
        <source>IP地址</source>
        <translation>IP address</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../FuhoFamily.cpp" line="+2"/>
        <source>HTTP端口</source>
        <translation>HTTP port</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../FuhoFamily.cpp" line="+2"/>
        <source>MAC地址</source>
        <translation>MAC address</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../FuhoFamily.cpp" line="+1"/>
        <source>网关</source>
        <translation>Gateway</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../FuhoFamily.cpp" line="+2"/>
        <source>子网掩码</source>
        <translation>Subnet mask</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../FuhoFamily.cpp" line="+2"/>
        <source>主DNS</source>
        <translation>DNS 1</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../FuhoFamily.cpp" line="+2"/>
        <source>副DNS</source>
        <translation>DNS 2</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../FuhoFamily.cpp" line="+2"/>
        <source>RTSP端口</source>
        <translation>RTSP port</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>设备总数：0</source>
        <translation>Device count: 0</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>设备总数:</source>
        <translation>Device count: </translation>
    </message>
    <message>
        <location line="+8"/>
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
        <source>设备总数：</source>
        <translation>Device count: </translation>
    </message>
    <message>
        <location line="+104"/>
        <source>搜索器启动失败!请不要同时启用多个搜索器!</source>
        <translation>The search could not start! Do not run several searches at once!</translation>
    </message>
    <message>
        <location line="-102"/>
        <location line="+103"/>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <location line="-104"/>
        <source>请选择需要配置的设备</source>
        <translation>Select the device to configure</translation>
    </message>
</context>
<context>
    <name>CPasswordsDlg</name>
    <message>
        <location filename="../FuhoFamily.cpp" line="+8"/>
        <location filename="../FuhoRegistration.cpp" line="+45"/>
        <source>智慧型设备密码：</source>
        <translation>Smart device password:</translation>
    </message>
</context>
<context>
    <name>CSetFuhoDlg</name>
    <message>
        <location filename="../CSetFuhoDlg.cpp" line="+70"/>
        <source>设备名称：</source>
        <translation>Device name:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>IP地址：</source>
        <translation>IP address:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>HTTP端口：</source>
        <translation>HTTP port:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>MAC地址：</source>
        <translation>MAC address:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>网关：</source>
        <translation>Gateway:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>子网掩码：</source>
        <translation>Subnet mask:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>主DNS：</source>
        <translation>DNS 1:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>副DNS：</source>
        <translation>DNS 2:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>RTSP端口：</source>
        <translation>RTSP port:</translation>
    </message>
    <message>
        <location line="+78"/>
        <source>智慧型设备配置</source>
        <translation>Smart device settings</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>旧数据</source>
        <translation>Current</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>新数据</source>
        <translation>New</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>验证信息</source>
        <translation>Login</translation>
    </message>
    <message>
        <location line="+27"/>
        <source>用户名：</source>
        <translation>User name:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>密码：</source>
        <translation>Password:</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>更新</source>
        <translation>Update</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>恢复默认</source>
        <translation>Defaults</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>重启</source>
        <translation>Restart</translation>
    </message>
    <message>
        <location line="+111"/>
        <source>参数已保存！</source>
        <translation>Settings saved!</translation>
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
        <location filename="../FuhoFamily.cpp" line="-26"/>
        <location filename="../FuhoRegistration.cpp" line="-4"/>
        <source>智慧型设备</source>
        <translation>Smart devices</translation>
    </message>
</context>
</TS>
