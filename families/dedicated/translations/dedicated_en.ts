<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>CHxwsDlg</name>
    <message>
        <location filename="../CHxwsDlg.cpp" line="+43"/>
        <location filename="../HxwsFamily.cpp" line="+30"/>
        <source>设备名称</source>
        <translation>Device name</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../HxwsFamily.cpp" line="+1"/>
        <source>IP地址</source>
        <translation>IP address</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../HxwsFamily.cpp" line="+3"/>
        <source>HTTP端口</source>
        <translation>HTTP port</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../HxwsFamily.cpp" line="+2"/>
        <source>MAC地址</source>
        <translation>MAC address</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../HxwsFamily.cpp" line="+1"/>
        <source>网关</source>
        <translation>Gateway</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../HxwsFamily.cpp" line="+2"/>
        <source>子网掩码</source>
        <translation>Subnet mask</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>设备配置</source>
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
        <location line="+131"/>
        <source>设备总数：%1</source>
        <translation>Device count: %1</translation>
    </message>
    <message>
        <location line="-130"/>
        <source>请选择需要配置的设备</source>
        <translation>Select the device to configure</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+186"/>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <location line="-1"/>
        <source>设备拒绝了配置，请检查用户名和密码</source>
        <translation>The device refused the settings; check the user name and password</translation>
    </message>
</context>
<context>
    <name>CPasswordsDlg</name>
    <message>
        <location filename="../HxwsFamily.cpp" line="+6"/>
        <location filename="../HxwsRegistration.cpp" line="+46"/>
        <source>专用型设备密码：</source>
        <translation>Dedicated device password:</translation>
    </message>
</context>
<context>
    <name>CSetHxwsDlg</name>
    <message>
        <location filename="../CSetHxwsDlg.cpp" line="+53"/>
        <source>设备名称：</source>
        <translation>Device name:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>MAC地址：</source>
        <translation>MAC address:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>HTTP端口：</source>
        <translation>HTTP port:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>IP地址：</source>
        <translation>IP address:</translation>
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
        <location line="+55"/>
        <source>专业型设备配置</source>
        <translation>Dedicated device settings</translation>
    </message>
    <message>
        <location line="+10"/>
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
        <location line="+21"/>
        <source>用户名：</source>
        <translation>User name:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>密码：</source>
        <translation>Password:</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location line="+112"/>
        <source>参数未更改</source>
        <translation>Settings unchanged</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>参数已保存</source>
        <translation>Settings saved</translation>
    </message>
    <message>
        <location line="+30"/>
        <source>新名字为空</source>
        <translation>The new name is empty</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
</context>
<context>
    <name>PageTable</name>
    <message>
        <location filename="../HxwsFamily.cpp" line="-19"/>
        <location filename="../HxwsRegistration.cpp" line="-4"/>
        <source>专用型设备</source>
        <translation>Dedicated devices</translation>
    </message>
</context>
</TS>
